/*
 * Keeps a folder's picture files in two lists: the full listing, minus files with the hidden mark,
 * and the part of it that matches the filter. The current file is held both by name and by its
 * index in the filtered list. setCurrentFile must run first, since it builds the lists and the
 * position. step moves the index and emits valueChanged, removeFile trashes through the prompts,
 * and each change ends in updateButtons. m_lastStep and m_passedOver let a step skip a file the
 * receiver failed to open.
 */
#include "library/filecarouselhandler.h"

#include <QFileInfo>
#include <algorithm>

#include "core/utils.h"
#include "widgets/orbbutton.h"

FileCarouselHandler::FileCarouselHandler(QObject *parent)
    : QObject(parent)
{}

FileCarouselHandler::~FileCarouselHandler() = default;

void FileCarouselHandler::setButtons(OrbButton *previousButton, OrbButton *nextButton)
{
    if (!previousButton || !nextButton)
        return;
    // Drops the old buttons' links first; otherwise a button bound earlier would still step.
    disconnect(m_previousConnection);
    disconnect(m_nextConnection);
    m_previousButton = previousButton;
    m_nextButton = nextButton;
    m_previousConnection =
            connect(previousButton, &OrbButton::clicked, this, &FileCarouselHandler::previous);
    m_nextConnection = connect(nextButton, &OrbButton::clicked, this, &FileCarouselHandler::next);
}

void FileCarouselHandler::setRemoveButton(OrbButton *button)
{
    if (!button)
        return;
    disconnect(m_removeConnection);
    m_removeButton = button;
    m_removeConnection =
            connect(button, &OrbButton::clicked, this, &FileCarouselHandler::removeFile);
}

void FileCarouselHandler::setRemoveFilePrompts(const RemoveFilePrompts &prompts)
{
    m_prompts = prompts;
}

void FileCarouselHandler::setCurrentFile(const QString &path, const QStringList &nameFilters,
                                         QDir::Filters filters, QDir::SortFlags sort)
{
    const QFileInfo file(path);
    m_folder = file.absoluteDir();
    m_allFiles = m_folder.entryList(nameFilters, filters, sort);
    // Our own temporary pictures are marked hidden; Linux hides only dot files by itself.
    m_allFiles.erase(std::remove_if(m_allFiles.begin(), m_allFiles.end(),
                                    [this](const QString &name) {
                                        return hasHiddenAttribute(m_folder.filePath(name));
                                    }),
                     m_allFiles.end());
    applyFilter();
    m_currentName = file.fileName();
    // -1 when the file is hidden, filtered out or not matched by nameFilters; then both buttons
    // disable and removeFile does nothing.
    m_currentIndex = m_files.indexOf(m_currentName);
    // A new current file ends the last step; a pass-over survives only if it was made from this
    // very file, as when the old file is reopened after a failed step.
    m_lastStep = {};
    if (m_passedOver.from != currentFilePath())
        m_passedOver = {};
    if (m_currentIndex == -1)
        qWarning() << "Something went wrong: no such index";
    updateButtons();
}

void FileCarouselHandler::setFilter(const QString &text)
{
    m_pattern = GlobPattern(text);
    applyFilter();
}

QString FileCarouselHandler::currentFilePath() const
{
    return m_folder.filePath(m_currentName);
}

void FileCarouselHandler::previous()
{
    step(-1);
}

void FileCarouselHandler::next()
{
    step(1);
}

void FileCarouselHandler::passOver(const QString &path)
{
    // Only the file the last step went to can be passed over.
    if (!m_lastStep.to.isEmpty() && path == m_folder.filePath(m_lastStep.to)) {
        m_passedOver = m_lastStep;
        updateButtons();
    }
}

void FileCarouselHandler::step(int direction)
{
    // Example: files a, b, c with a current; a step to b fails and passOver(b) records {a, b, 1};
    // the next step(1) starts at b's index 1 and goes to c.
    const int target = stepStart(direction) + direction;
    // Out of range nothing moves, but the buttons are still refreshed.
    if (target >= 0 && target < m_files.size()) {
        const QString oldPath = currentFilePath();
        m_currentIndex = target;
        m_currentName = m_files.at(target);
        m_lastStep = {oldPath, m_currentName, direction};
        // The receiver may open the file, or fail to and make the old one current again.
        emit valueChanged(currentFilePath(), oldPath);
    }
    updateButtons();
}

int FileCarouselHandler::stepStart(int direction) const
{
    if (m_passedOver.direction == direction && m_passedOver.from == currentFilePath()) {
        const int passed = m_files.indexOf(m_passedOver.to);
        // The passed file may have been filtered out since; the step then counts from the current
        // file.
        if (passed != -1)
            return passed;
    }
    return m_currentIndex;
}

void FileCarouselHandler::removeFile()
{
    if (m_currentIndex == -1)
        return;
    const QString path = currentFilePath();
    // A refused or failed move to the trash leaves list and position as they were.
    if (!m_prompts.moveToTrash(path, "FileCarouselHandler::removeFile"))
        return;
    emit fileRemoved(path);
    const QString removedName = m_currentName;
    // The same index then names the file that followed; only the last file moves back. For [a, b,
    // c], removing c leaves index 1 (b), removing b leaves index 1 (c), and removing a sole file
    // leaves -1 with no valueChanged.
    if (m_currentIndex == m_files.size() - 1)
        --m_currentIndex;
    m_files.removeAll(removedName);
    m_currentName = m_currentIndex == -1 ? QStringLiteral("None File") : m_files.at(m_currentIndex);
    updateButtons();
    if (m_currentIndex != -1)
        emit valueChanged(currentFilePath(), path);
}

void FileCarouselHandler::applyFilter()
{
    m_files.clear();
    for (const QString &name : qAsConst(m_allFiles)) {
        if (m_pattern.matchesAnywhere(name))
            m_files.append(name);
    }
}

void FileCarouselHandler::updateButtons()
{
    const bool listed = m_currentIndex != -1;
    // Counts from stepStart, so with [a, b], a current and b passed over going forward, next is
    // disabled.
    setButtonEnabled(m_previousButton, listed && stepStart(-1) > 0);
    setButtonEnabled(m_nextButton, listed && stepStart(1) < m_files.size() - 1);
}

void FileCarouselHandler::setButtonEnabled(OrbButton *button, bool enabled)
{
    // The QPointer is null once a bound button is destroyed.
    if (button)
        button->setEnabled(enabled);
}
