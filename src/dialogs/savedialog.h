// The "Save as" window: folder, name, file type and JPEG quality for the open picture, a preview
// of the picture as the chosen type encodes it and an estimate of the file size. Save writes
// through the application and ends the dialog only when the file was written.
#pragma once

#include <memory>

#include "windows/orbdialog.h"

class QVariant;

class SaveDialog : public OrbDialog
{
    Q_OBJECT

public:
    // "High": what the dialog offers first, and what a save over the original file writes.
    static constexpr int DefaultQuality = 85;

    explicit SaveDialog(QWidget *parent = nullptr);
    // Waits for the size estimate that is running.
    ~SaveDialog() override;

    // The preview is held below the screen under the pointer.
    int exec(ShowStrategy strategy = CenteredOnParent) override;
    // Save (2) asks what must be asked, writes, and ends with 2 only when the file was written;
    // otherwise the dialog stays open.
    void done(int result) override;
    void translateUi() override;

    // Renders the open picture afresh and takes folder, name and type from the path; a null path
    // changes nothing.
    void setSavePath(const QString &path);
    void setCurrentFileType(const QVariant &format);
    void updatePreview();
    void startSizeEstimate();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    class Private;
    std::unique_ptr<Private> d;
};
