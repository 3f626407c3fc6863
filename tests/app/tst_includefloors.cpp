// The floors of the source tree, bottom to top: the framework, core (with the OpenCV helpers),
// the theme, the engine (document, graphics, canvas), the widgets, the panels, dialogs, library
// and service mode, and the application. A folder includes only its own floor and the ones below.
// Reads every #include "..." line of src/, resolves it as the compiler does and fails, naming file
// and line, on an include from a floor to a higher one.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QTextStream>
#include <QtTest>

#include "support/testenvironment.h"

namespace {

const QString frameworkFolder = QStringLiteral("orbdesktopapp");

int floorOf(const QString &folder)
{
    static const QHash<QString, int> floors = {{frameworkFolder, 0},
                                               {QStringLiteral("core"), 1},
                                               {QStringLiteral("tools"), 1},
                                               {QStringLiteral("theme"), 2},
                                               {QStringLiteral("document"), 3},
                                               {QStringLiteral("graphics"), 3},
                                               {QStringLiteral("canvas"), 3},
                                               {QStringLiteral("widgets"), 4},
                                               {QStringLiteral("toolpanels"), 5},
                                               {QStringLiteral("dialogs"), 5},
                                               {QStringLiteral("library"), 5},
                                               {QStringLiteral("service"), 5},
                                               {QStringLiteral("app"), 6},
                                               {QStringLiteral("main.cpp"), 6}};
    return floors.value(folder, -1);
}

// The include lines of src/ below root, sorted into floors.
class IncludeFloors
{
public:
    explicit IncludeFloors(const QString &root);

    // "file:line: message" for each include that points up, names no file or comes from a folder
    // on no floor.
    QStringList faults;
    // Includes counted from folder to folder, src/ folders by name and the framework as one.
    QMap<QString, QMap<QString, int>> counts;

private:
    // The folder of src/ a file is in ("main.cpp" for the file at the top), or the framework's.
    QString folderOf(const QString &path) const;
    QString resolve(const QString &name, const QString &includingDir) const;

    QDir m_root;
    QString m_src;
    QString m_framework;
};

IncludeFloors::IncludeFloors(const QString &root)
    : m_root(root)
    , m_src(QDir::cleanPath(root + QStringLiteral("/src")))
    , m_framework(QDir::cleanPath(root + QStringLiteral("/orbdesktopapp/src")))
{
    static const QRegularExpression includeLine(
            QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""));
    QStringList files;
    QDirIterator it(m_src, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    files.sort();
    for (const QString &path : qAsConst(files)) {
        const QString file = m_root.relativeFilePath(path);
        const QString from = folderOf(path);
        const int fromFloor = floorOf(from);
        if (fromFloor < 0) {
            faults.append(file + QStringLiteral(":1: folder \"%1\" is on no floor").arg(from));
            continue;
        }
        QFile source(path);
        if (!source.open(QIODevice::ReadOnly | QIODevice::Text)) {
            faults.append(file + QStringLiteral(":1: cannot be read"));
            continue;
        }
        QTextStream in(&source);
        for (int line = 1; !in.atEnd(); ++line) {
            const QRegularExpressionMatch match = includeLine.match(in.readLine());
            if (!match.hasMatch())
                continue;
            const QString name = match.captured(1);
            const QString where = file + QLatin1Char(':') + QString::number(line);
            const QString target = resolve(name, QFileInfo(path).absolutePath());
            if (target.isEmpty()) {
                faults.append(where + QStringLiteral(": \"%1\" names no file").arg(name));
                continue;
            }
            const QString to = folderOf(target);
            ++counts[from][to];
            if (floorOf(to) > fromFloor) {
                faults.append(where +
                              QStringLiteral(": %1 (floor %2) includes \"%3\" of %4 (floor %5)")
                                      .arg(from)
                                      .arg(fromFloor)
                                      .arg(name, to)
                                      .arg(floorOf(to)));
            }
        }
    }
}

QString IncludeFloors::folderOf(const QString &path) const
{
    if (path.startsWith(m_framework + QLatin1Char('/')))
        return frameworkFolder;
    return QDir(m_src).relativeFilePath(path).section(QLatin1Char('/'), 0, 0);
}

// As the compiler looks for a quoted name: beside the including file, then in the include roots
// in their order on the command line. Both roots have a widgets/ folder.
QString IncludeFloors::resolve(const QString &name, const QString &includingDir) const
{
    for (const QString &dir : {includingDir, m_src, m_framework}) {
        const QFileInfo candidate(dir + QLatin1Char('/') + name);
        if (candidate.isFile())
            return QDir::cleanPath(candidate.absoluteFilePath());
    }
    return QString();
}

QString countTable(const QMap<QString, QMap<QString, int>> &counts)
{
    QStringList columns;
    for (auto row = counts.cbegin(); row != counts.cend(); ++row) {
        for (auto cell = row->cbegin(); cell != row->cend(); ++cell) {
            if (!columns.contains(cell.key()))
                columns.append(cell.key());
        }
    }
    std::sort(columns.begin(), columns.end(), [](const QString &a, const QString &b) {
        return floorOf(a) != floorOf(b) ? floorOf(a) < floorOf(b) : a < b;
    });
    QStringList rows{QStringLiteral("| from \\ to | ") + columns.join(QStringLiteral(" | ")) +
                     QStringLiteral(" |")};
    QStringList rowNames = counts.keys();
    std::sort(rowNames.begin(), rowNames.end(), [](const QString &a, const QString &b) {
        return floorOf(a) != floorOf(b) ? floorOf(a) < floorOf(b) : a < b;
    });
    for (const QString &from : qAsConst(rowNames)) {
        QStringList cells{from};
        for (const QString &to : qAsConst(columns)) {
            const int count = counts.value(from).value(to);
            cells.append(count ? QString::number(count) : QStringLiteral("-"));
        }
        rows.append(QStringLiteral("| ") + cells.join(QStringLiteral(" | ")) +
                    QStringLiteral(" |"));
    }
    return rows.join(QLatin1Char('\n'));
}

} // namespace

class TestIncludeFloors : public QObject
{
    Q_OBJECT

private slots:
    void includesPointDown();
    void faultsOfASmallTree();
};

void TestIncludeFloors::includesPointDown()
{
    const IncludeFloors floors(QStringLiteral(LUMOGRAPH_SOURCE_DIR));
    qInfo().noquote() << '\n' + countTable(floors.counts);
    QVERIFY2(!floors.counts.isEmpty(), "no include read");
    QVERIFY2(floors.faults.isEmpty(), qPrintable('\n' + floors.faults.join(QLatin1Char('\n'))));
}

// A tree with one of each: an include up a floor, the framework's widgets/ header beside a
// widgets/ folder of src/, a name beside the including file, a name found nowhere and a folder on
// no floor.
void TestIncludeFloors::faultsOfASmallTree()
{
    const IncludeFloors floors(TestEnvironment::dataPath(QStringLiteral("floors")));
    const QStringList expected = {
            QStringLiteral("src/canvas/view.cpp:4: canvas (floor 3) includes \"app/window.h\" "
                           "of app (floor 6)"),
            QStringLiteral("src/core/vocabulary.h:5: core (floor 1) includes \"widgets/picker.h\" "
                           "of widgets (floor 4)"),
            QStringLiteral("src/extra/stray.cpp:1: folder \"extra\" is on no floor"),
            QStringLiteral("src/graphics/item.cpp:3: \"graphics/missing.h\" names no file")};
    QCOMPARE(floors.faults, expected);
    QCOMPARE(floors.counts.value(QStringLiteral("core")).value(frameworkFolder), 1);
    QCOMPARE(floors.counts.value(QStringLiteral("graphics")).value(QStringLiteral("graphics")), 1);
}

LUMOGRAPH_TEST_MAIN_APP(TestIncludeFloors, QCoreApplication)
#include "tst_includefloors.moc"
