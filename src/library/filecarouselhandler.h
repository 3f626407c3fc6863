// The current picture file of a folder with its neighbours: steps to the previous or next file
// when its bound buttons are clicked, enables each button exactly while a step that way has a
// file to go to, and moves the current file to the trash after a confirmation.
#pragma once

#include <QDir>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include "library/globpattern.h"
#include "library/removefileprompts.h"

class OrbButton;

class FileCarouselHandler : public QObject
{
    Q_OBJECT

public:
    explicit FileCarouselHandler(QObject *parent = nullptr);
    ~FileCarouselHandler() override;

    // Either null leaves the bound buttons as they are.
    void setButtons(OrbButton *previousButton, OrbButton *nextButton);
    void setRemoveButton(OrbButton *button);
    void setRemoveFilePrompts(const RemoveFilePrompts &prompts);

    // Lists the folder of the path (files carrying our hidden mark left out) and makes the path
    // current. No signal.
    void setCurrentFile(const QString &path, const QStringList &nameFilters, QDir::Filters filters,
                        QDir::SortFlags sort);
    // Wildcards anywhere in the file name, extension included; the position is recomputed by the
    // next setCurrentFile.
    void setFilter(const QString &text);

    QString currentFilePath() const;
    // The files stepped through, in order.
    QStringList files() const { return m_files; }

    void previous();
    void next();
    void removeFile();
    // The file the last step went to could not be opened and the file it left is current again:
    // the next step the same way goes past it, a step the other way starts from the current
    // file. Ignored for any other path.
    void passOver(const QString &path);

signals:
    void valueChanged(const QString &newValue, const QString &oldValue);
    void fileRemoved(const QString &value);

private:
    // A file stepped to, with the file and the direction (-1 or 1) of the step.
    struct Step
    {
        QString from;
        QString to;
        int direction = 0;
    };

    void step(int direction);
    // The index a step that way counts from: past a file passed over, else the current one.
    int stepStart(int direction) const;
    void applyFilter();
    // Each button is enabled exactly when a step that way has a file to go to.
    void updateButtons();
    static void setButtonEnabled(OrbButton *button, bool enabled);

    QPointer<OrbButton> m_previousButton;
    QPointer<OrbButton> m_nextButton;
    QPointer<OrbButton> m_removeButton;
    QMetaObject::Connection m_previousConnection;
    QMetaObject::Connection m_nextConnection;
    QMetaObject::Connection m_removeConnection;
    int m_currentIndex = -1;
    QDir m_folder;
    QString m_currentName;
    QStringList m_allFiles;
    GlobPattern m_pattern;
    QStringList m_files;
    RemoveFilePrompts m_prompts;
    Step m_lastStep;
    // Holds only while the file it was made from is current.
    Step m_passedOver;
};
