// Facts about one picture file: name, folder, size, dimensions, format and dates, with a button
// that shows the file in the file manager. A press anywhere outside closes it.
#pragma once

#include <memory>

#include "windows/orbdialog.h"

class FileInfoDialog : public OrbDialog
{
    Q_OBJECT

public:
    explicit FileInfoDialog(QWidget *parent = nullptr);
    ~FileInfoDialog() override;

    void setFile(const QString &path);

    void translateUi() override;
    void applyStyle() override;

private:
    class Private;
    std::unique_ptr<Private> d;
};
