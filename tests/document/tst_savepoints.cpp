#include <QUndoCommand>
#include <QUndoStack>
#include <QtTest>

#include "document/commandhandler.h"
#include "document/document.h"
#include "document/picturestore.h"
#include "document/undohistory.h"
#include "support/testenvironment.h"

namespace {

const QString openedFile = QStringLiteral("/pictures/photo.jpg");
const QString otherFile = QStringLiteral("/pictures/other.jpg");
const QString flatFile = QStringLiteral("/pictures/collage.jpg");

// A step that changes no picture. Like a flattened collage saved under a name of its own, it may
// give the document another file while it is done and the one before back when undone; like a
// step whose picture was spilled and cannot be read back, it may fail and drop itself; like a
// picture step that cannot make its change, it may refuse to be recorded.
class Step : public QUndoCommand
{
public:
    explicit Step(int id, Document *document = nullptr, const QString &after = QString())
        : m_id(id)
        , m_document(document)
        , m_before(document ? document->filePath() : QString())
        , m_after(after)
    {}

    void redo() override
    {
        if (m_refuses) {
            setObsolete(true);
            return;
        }
        if (losesPicture(true))
            return;
        if (m_document)
            m_document->setFile({m_after, nullptr});
    }
    void undo() override
    {
        if (losesPicture(false))
            return;
        if (m_document)
            m_document->setFile({m_before, nullptr});
    }
    int id() const override { return m_id; }
    bool mergeWith(const QUndoCommand *other) override { return other->id() == m_id; }

    // The store that reports the lost picture, and on which run.
    PictureStore *m_lostIn = nullptr;
    bool m_lostForRedo = false;
    bool m_refuses = false;

private:
    bool losesPicture(bool forRedo)
    {
        if (!m_lostIn || m_lostForRedo != forRedo)
            return false;
        emit m_lostIn->pictureLost(forRedo);
        setObsolete(true);
        return true;
    }

    const int m_id;
    Document *const m_document;
    const QString m_before;
    const QString m_after;
};

// Mergeable steps carry an id no step of the history has.
constexpr int mergingStep = 100;

// The step the next redo runs.
Step *redoneNext(UndoHistory *history)
{
    const QUndoStack *stack = history->mainStack();
    const auto *handler = dynamic_cast<const CommandHandler *>(stack->command(stack->index()));
    return handler ? dynamic_cast<Step *>(handler->command()) : nullptr;
}

} // namespace

class TestSavePoints : public QObject
{
    Q_OBJECT

private slots:
    void cleanWhereTheNamedFileHoldsThePicture_data();
    void cleanWhereTheNamedFileHoldsThePicture();
    void lostPictureTakesWhatWasSavedAboveIt_data();
    void lostPictureTakesWhatWasSavedAboveIt();
};

void TestSavePoints::cleanWhereTheNamedFileHoldsThePicture_data()
{
    QTest::addColumn<QString>("script");
    // After each action of the script: c unchanged, m modified.
    QTest::addColumn<QString>("shown");

    // p a step, m a step that merges into an m step below it, f a step that names the flat file
    // while it is done; u undo, r redo, z undo everything at once; s save over the named file;
    // o and a name the other and the opened file as Save As does; x the history of a new picture.
    QTest::newRow("a step, undone, redone") << "pur"
                                            << "mcm";
    QTest::newRow("saved, undone, another step") << "psupu"
                                                 << "mcmmm";
    QTest::newRow("flat file saved, undone to the opened file") << "fsur"
                                                                << "mccc";
    QTest::newRow("flat file saved, everything undone at once") << "fsz"
                                                                << "mcc";
    QTest::newRow("flat file saved, undone, new steps undone") << "fsuppuu"
                                                               << "mccmmmc";
    QTest::newRow("edited, flat file saved, undone twice") << "pfsuu"
                                                           << "mmcmc";
    QTest::newRow("saved, then a step that would merge") << "msm"
                                                         << "mcm";
    QTest::newRow("merged into the step another file holds") << "mosamo"
                                                             << "mmcmmm";
    QTest::newRow("saved as another file, named again") << "posao"
                                                        << "mmcmc";
    QTest::newRow("flat file saved, undone, new picture") << "fsupx"
                                                          << "mccmc";
    // e the next step to be redone loses its picture, y redo everything at once, n a step that
    // refuses its change. The stack drops these steps, and those above a lost one, unreported.
    QTest::newRow("saved, the step above fails to redo") << "pspuerur"
                                                         << "mcmcccmc";
    QTest::newRow("saved, a step fails to redo, the one above is dropped") << "psppuuerrur"
                                                                           << "mcmmmccccmc";
    QTest::newRow("saved, the step above fails to redo at once") << "pspueyur"
                                                                 << "mcmcccmc";
    QTest::newRow("saved, undone, a step refused") << "pspunur"
                                                   << "mcmccmc";
    QTest::newRow("undone, merged into the step another file holds") << "mosapumo"
                                                                     << "mmcmmmmm";
}

void TestSavePoints::cleanWhereTheNamedFileHoldsThePicture()
{
    QFETCH(QString, script);
    QFETCH(QString, shown);

    Document document;
    UndoHistory *history = document.undoHistory();
    document.setFilePath(openedFile);
    history->clear();
    QString states;
    for (const QChar action : script) {
        switch (action.toLatin1()) {
        case 'p':
            history->push(new Step(-1), false);
            break;
        case 'm':
            history->push(new Step(mergingStep), false);
            break;
        case 'f':
            history->push(new Step(-1, &document, flatFile), false);
            break;
        case 'u':
            history->mainStack()->undo();
            break;
        case 'r':
            history->mainStack()->redo();
            break;
        case 'z':
            history->mainStack()->setIndex(0);
            break;
        case 's':
            history->setClean();
            break;
        case 'o':
            document.setFilePath(otherFile);
            break;
        case 'a':
            document.setFilePath(openedFile);
            break;
        case 'x':
            history->clear();
            break;
        case 'e': {
            Step *step = redoneNext(history);
            QVERIFY(step);
            step->m_lostIn = history->pictures();
            step->m_lostForRedo = true;
            break;
        }
        case 'y':
            history->mainStack()->setIndex(history->mainStack()->count());
            break;
        case 'n': {
            auto *refused = new Step(-1);
            refused->m_refuses = true;
            history->push(refused, false);
            break;
        }
        }
        states += QLatin1Char(document.isModified() ? 'm' : 'c');
    }
    QCOMPARE(states, shown);
}

void TestSavePoints::lostPictureTakesWhatWasSavedAboveIt_data()
{
    QTest::addColumn<bool>("forRedo");
    QTest::addColumn<QString>("shown");

    // Saved after two steps, and after one under another name. A failed redo of the second step
    // leaves the picture after one step; a failed undo of it leaves the picture after two, which
    // the stack then counts as after one.
    QTest::newRow("redo") << true << "mc";
    QTest::newRow("undo") << false << "mm";
}

// Shown for the opened file, then for the other one.
void TestSavePoints::lostPictureTakesWhatWasSavedAboveIt()
{
    QFETCH(bool, forRedo);
    QFETCH(QString, shown);

    Document document;
    UndoHistory *history = document.undoHistory();
    document.setFilePath(openedFile);
    history->clear();
    history->push(new Step(-1), false);
    auto *second = new Step(-1);
    history->push(second, false);
    history->setClean();
    history->mainStack()->undo();
    document.setFilePath(otherFile);
    history->setClean();
    document.setFilePath(openedFile);
    if (!forRedo)
        history->mainStack()->redo();

    second->m_lostIn = history->pictures();
    second->m_lostForRedo = forRedo;
    if (forRedo)
        history->mainStack()->redo();
    else
        history->mainStack()->undo();

    QCOMPARE(history->mainStack()->index(), 1);
    QCOMPARE(history->mainStack()->count(), 1);
    QString states = QLatin1String(document.isModified() ? "m" : "c");
    document.setFilePath(otherFile);
    states += QLatin1Char(document.isModified() ? 'm' : 'c');
    QCOMPARE(states, shown);
}

LUMOGRAPH_TEST_MAIN(TestSavePoints)
#include "tst_savepoints.moc"
