/*
 * Returns the replacement set through setInstance when there is one, otherwise a function-local Qt
 * Multimedia system that is built on the first call.
 */
#include "dialogs/camerasystem.h"

#include "dialogs/qtcamerasystem.h"

namespace {

const CameraSystem *replacement = nullptr;

} // namespace

CameraSystem::~CameraSystem() = default;

const CameraSystem *CameraSystem::instance()
{
    static const QtCameraSystem qtSystem;
    return replacement ? replacement : &qtSystem;
}

void CameraSystem::setInstance(const CameraSystem *system)
{
    replacement = system;
}
