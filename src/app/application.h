// Placeholder until the application object lands: only what the image cache needs.
#pragma once

#include "orbapplication.h"

class ImageCash;

class Application : public OrbApplication
{
    Q_OBJECT

public:
    Application(int &argc, char **argv);
    ~Application() override;

    // Created with the application as parent on the first call.
    ImageCash *imageCash();

private:
    ImageCash *m_imageCash = nullptr;
};
