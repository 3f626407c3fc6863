// Names typed by the user or given to files are shown as they are, wherever they appear: a name
// that looks like markup must not be read as markup.
#include "support/dialogtestsetup.h"
#include "support/showntext.h"
#include "support/testenvironment.h"

#include <QDir>
#include <QGridLayout>
#include <QImage>

#include "core/enums.h"
#include "dialogs/fileinfodialog.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "graphics/graphicstextitem.h"
#include "library/imagelibrarymodel.h"
#include "library/projectcardwidget.h"
#include "library/selectimagebar.h"
#include "orbapplication.h"
#include "toolpanels/layeritemwidget.h"
#include "widgets/orbbutton.h"
#include "widgets/orblabel.h"
#include "windows/orbtitlebar.h"
#include "windows/orbwindow.h"

namespace {

QString shownBy(const QLabel *label)
{
    return shownText(label->text(), label->textFormat());
}

// The text of a tooltip as typed: a long path wraps onto more lines, none of the names holds a
// line break of its own.
QString shownToolTip(const QString &toolTip)
{
    return shownText(toolTip).remove(QLatin1Char('\n'));
}

} // namespace

class TestShownNames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void hostileNames_data();
    void hostileNames();

private:
    std::unique_ptr<DialogTestSetup> m_setup;
    QTemporaryDir m_files;
};

void TestShownNames::initTestCase()
{
    m_setup = std::make_unique<DialogTestSetup>();
}

void TestShownNames::hostileNames_data()
{
    QTest::addColumn<QString>("name");
    // What the objects list shows of a text of that name: ten characters at most.
    QTest::addColumn<QString>("listed");

    QTest::newRow("bold tag") << "a<b>c"
                              << "a<b>c";
    QTest::newRow("italic") << "<i>x"
                            << "<i>x";
    QTest::newRow("line break tag") << "x<br>y"
                                    << "x<br>y";
    QTest::newRow("comment") << "<!--x-->"
                             << "<!--x-->";
    QTest::newRow("entity") << "&lt;b&gt;"
                            << "&lt;b&gt;";
    QTest::newRow("ampersand") << "a & b"
                               << "a & b";
    QTest::newRow("document start") << "<html>hi"
                                    << "<html>hi";
    QTest::newRow("tags and ampersand") << "<b>bold<i> & x"
                                        << "<b>bold<i>...";
    // Long enough to be cut in the list: the whole name goes to the tooltip.
    QTest::newRow("long image tag") << "<img src=x> and <b>more"
                                    << "<img src=x...";
}

void TestShownNames::hostileNames()
{
    QFETCH(QString, name);
    QFETCH(QString, listed);

    // A text object of that name in the objects list.
    auto *object = new GraphicsObject(GraphicsObject::Item, QStringLiteral("Text 1"));
    object->setValue(PropertyKey::DrawingType,
                     QVariant::fromValue(Enums::DrawingType::TextDrawing));
    GraphicsTextItem text(object, nullptr);
    text.setText(name);
    {
        LayerItemWidget row(&text);
        const OrbLabel *label = row.findChildren<OrbLabel *>().value(0);
        QVERIFY(label);
        QCOMPARE(shownBy(label), listed);
        if (listed != name)
            QCOMPARE(shownToolTip(label->toolTip()), name);
    }

    // A picture file and a folder of that name (a file name holds no slash).
    const QDir folder(m_files.filePath(name));
    QVERIFY(QDir().mkpath(folder.path()));
    const QString file = folder.filePath(name + QStringLiteral(".png"));
    QImage pixels(4, 4, QImage::Format_RGB32);
    pixels.fill(Qt::green);
    QVERIFY(pixels.save(file, "PNG"));
    const QString nativeFile = QDir::toNativeSeparators(file);
    const QString nativeFolder = QDir::toNativeSeparators(folder.path());

    FileInfoDialog dialog;
    dialog.setFile(file);
    const auto *grid = qobject_cast<QGridLayout *>(dialog.contentWidget()->layout());
    QVERIFY(grid);
    QCOMPARE(shownBy(qobject_cast<QLabel *>(grid->itemAtPosition(0, 1)->widget())),
             name + QStringLiteral(".png"));
    QCOMPARE(shownBy(grid->itemAtPosition(2, 1)->widget()->findChild<OrbLabel *>()), nativeFolder);

    ProjectCardWidget card{QFileInfo(file)};
    QCOMPARE(shownToolTip(card.toolTip()), nativeFile);

    SelectImageBar bar;
    bar.setDir(folder.path());
    QCOMPARE(shownToolTip(bar.folderButton()->toolTip()), nativeFolder);

    ImageLibraryModel model;
    model.setPaths({file});
    QCOMPARE(shownToolTip(model.index(0).data(Qt::ToolTipRole).toString()),
             name + QStringLiteral(".png"));

    // The editor's title bar, which ends in the picture's file name.
    OrbWindow window(OrbWindow::TitleBar);
    const QString title = QStringLiteral("Marlow Lumograph - ") + name + QStringLiteral(".png");
    window.setTitle(title);
    QCOMPARE(shownBy(window.titleBar()->titleLabel()), title);
}

LUMOGRAPH_TEST_MAIN_APP(TestShownNames, OrbApplication)
#include "tst_shownnames.moc"
