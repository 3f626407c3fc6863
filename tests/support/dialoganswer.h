// Answers the modal dialogs a test opens: waits for the window to show, lets the test look at it,
// then clicks one of its footer buttons or closes it.
#pragma once

#include <QString>
#include <functional>

class OrbButton;
class OrbDialog;
class QWidget;

// The visible top-level window of that object name; null when none shows.
QWidget *shownWindow(const QString &objectName);

OrbButton *footerButton(OrbDialog *dialog, int index);

// Answers the dialog of that object name once it shows: the footer button of that index, or its
// closing (0). look sees the dialog first.
void answerWhenShown(const QString &objectName, int answer,
                     const std::function<void(OrbDialog *)> &look = {});
// Answers the next file dialog with the file, or cancels it for an empty name.
void answerFileDialog(const QString &file);
