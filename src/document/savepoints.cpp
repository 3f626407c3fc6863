#include "document/savepoints.h"

#include <QUndoStack>

SavePoints::SavePoints(QUndoStack *stack)
    : m_stack(stack)
{
    connect(stack, &QUndoStack::indexChanged, this, &SavePoints::onIndexChanged);
    // The stack is marked clean where a file was saved; it turns clean by itself only where the
    // file named now holds the picture.
    connect(stack, &QUndoStack::cleanChanged, this, [this](bool clean) {
        if (clean)
            m_points.insert(m_file, m_stack->index());
    });
    restart();
}

void SavePoints::setFile(const QString &path)
{
    if (path == m_file)
        return;
    m_file = path;
    update();
}

void SavePoints::restart()
{
    m_points.clear();
    m_points.insert(m_file, m_stack->index());
    m_index = m_stack->index();
    m_top = top();
    update();
}

void SavePoints::forgetFrom(int index)
{
    bool forgotten = false;
    for (auto it = m_points.begin(); it != m_points.end();) {
        if (it.value() >= index) {
            it = m_points.erase(it);
            forgotten = true;
        } else {
            ++it;
        }
    }
    if (forgotten)
        update();
}

void SavePoints::onIndexChanged(int index)
{
    if (m_stack->count() == 0) {
        // Emptied: the picture is held only where the stack itself says so.
        m_points.clear();
        if (m_stack->cleanIndex() == 0)
            m_points.insert(m_file, 0);
    } else if (index == m_index) {
        // Only a step merged into the top one is reported with the index unchanged.
        forgetFrom(index);
    } else if (index < m_index && m_stack->command(m_index - 1) != m_top) {
        // Steps dropped as they were undone: those above them moved down into their places.
        forgetFrom(index + 1);
    }
    m_index = index;
    m_top = top();
    update();
}

void SavePoints::update()
{
    const int point = m_points.value(m_file, -1);
    if (point == m_stack->index()) {
        // Compared by index: inside a macro the stack is never clean and may not be made so.
        if (m_stack->cleanIndex() != point)
            m_stack->setClean();
    } else if (m_stack->cleanIndex() != point && m_stack->cleanIndex() != -1) {
        // Left there, the stack would turn clean where another file holds the picture.
        m_stack->resetClean();
    }
}

const QUndoCommand *SavePoints::top() const
{
    const int index = m_stack->index();
    return index > 0 ? m_stack->command(index - 1) : nullptr;
}
