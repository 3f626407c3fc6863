#include "app/application.h"

#include "library/imagecash.h"

Application::Application(int &argc, char **argv)
    : OrbApplication(argc, argv)
{}

Application::~Application() = default;

ImageCash *Application::imageCash()
{
    if (!m_imageCash)
        m_imageCash = new ImageCash(this);
    return m_imageCash;
}
