// A splitter whose handles are painted by the framework's frame and button painters with the
// theme's look for a handle style type, with animated hover and press states.
#pragma once

#include <QSplitter>

class OrbSplitter : public QSplitter
{
public:
    OrbSplitter(int handleStyleType, Qt::Orientation orientation, QWidget *parent = nullptr);
    ~OrbSplitter() override;

    int handleStyleType() const;

protected:
    QSplitterHandle *createHandle() override;

private:
    int m_handleStyleType;
};
