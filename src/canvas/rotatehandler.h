// What the owner of a rotate frame is told while the user turns it by a corner zone.
#pragma once

class ControlRotate;

class RotateHandler
{
public:
    // The frame that reports here; it sets itself when it is made.
    ControlRotate *rotateControl() const { return m_rotateControl; }

    virtual void rotationStarted(double angle) = 0;
    // The new absolute angle in degrees.
    virtual void rotating(double angle) = 0;
    virtual void rotationFinished(double angle) = 0;

protected:
    // Never deleted through this interface.
    ~RotateHandler() = default;

private:
    friend class ControlRotate;
    ControlRotate *m_rotateControl = nullptr;
};
