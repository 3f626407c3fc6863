// Opens a picture into a document, applies the operations named on the command line in their
// order and writes the flat rendering as a PNG. Used by tests and benchmarks to look at results.
//
//   lumodriver INPUT OUTPUT.png [--filter NAME] [--enhance E,C,S,T,TI,H,SH] [--rotate DEGREES]
//                               [--flip h|v|hv] [--resize WIDTHxHEIGHT] [--list-filters]
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStringList>
#include <QTextStream>
#include <cstdio>
#include <functional>

#include "app/application.h"
#include "canvas/workplaceview.h"
#include "core/imageacceptance.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "graphics/imagesettings.h"

namespace {

// One error stream, created on first use, is shared by every message; Qt::endl flushes it.
QTextStream &driverErr()
{
    static QTextStream stream(stderr);
    return stream;
}

// Prints the message with the tool name in front and returns 1, so main can return the result
// directly as its exit code.
int driverFail(const QString &message)
{
    driverErr() << "lumodriver: " << message << Qt::endl;
    return 1;
}

// Reads the seven comma-separated numbers of --enhance into the fields in the usage order
// E,C,S,T,TI,H,SH. For example, "0.5,10,0,0,0,0,-20" sets exposure 0.5, contrast 10 and shadows
// -20. More or fewer parts, or any part that is not a number, give false. Fields read before a bad
// part stay written, and the caller then discards the settings.
bool driverParseEnhancement(const QString &text, ImageSettings *settings)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 7)
        return false;
    float *fields[] = {&settings->exposure,    &settings->contrast, &settings->saturation,
                       &settings->temperature, &settings->tint,     &settings->highlights,
                       &settings->shadows};
    for (int i = 0; i < 7; ++i) {
        bool ok = false;
        *fields[i] = parts.at(i).toFloat(&ok);
        if (!ok)
            return false;
    }
    return true;
}

// Finds a document filter by name, ignoring case, so "blur" and "Blur" find the same filter. The
// first match in the document's order wins, and nullptr means there is no match.
GraphicsObject *driverFilter(const Document &document, const QString &name)
{
    const QList<GraphicsObject *> filters = document.filters();
    for (GraphicsObject *filter : filters) {
        if (filter->name().compare(name, Qt::CaseInsensitive) == 0)
            return filter;
    }
    return nullptr;
}

// One operation of the command line; false with a message when it cannot be done.
using DriverStep = std::function<bool(Document &, QString *)>;

// Turns the remaining arguments, which are all option and value pairs, into steps in command-line
// order, so "--rotate 90 --flip h" rotates before it flips. Every value is checked here, before
// the picture is read. The first bad option stops parsing and leaves its message in error.
bool driverParseSteps(const QStringList &args, QList<DriverStep> *steps, QString *error)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString option = args.at(i);
        // An option at the end with nothing after it is an error, since every option handled here
        // takes a value.
        if (i + 1 >= args.size()) {
            *error = QStringLiteral("%1 needs a value").arg(option);
            return false;
        }
        const QString value = args.at(++i);
        if (option == QLatin1String("--filter")) {
            // The filter is looked up when the step runs, because the filter list comes from the
            // document the step is given.
            steps->append([value](Document &document, QString *message) {
                GraphicsObject *filter = driverFilter(document, value);
                if (!filter) {
                    *message = QStringLiteral("no filter named \"%1\"").arg(value);
                    return false;
                }
                if (!document.applyFilter(filter)) {
                    *message = QStringLiteral("filter \"%1\" failed").arg(value);
                    return false;
                }
                return true;
            });
        } else if (option == QLatin1String("--enhance")) {
            ImageSettings settings;
            if (!driverParseEnhancement(value, &settings)) {
                *error = QStringLiteral("--enhance takes seven numbers separated by commas");
                return false;
            }
            // The settings are captured by value. Each run builds a temporary filter object that
            // carries them under PropertyKey::ImageSettings.
            steps->append([settings](Document &document, QString *message) {
                GraphicsObject enhancement(GraphicsObject::Filter, QStringLiteral("Enhancement"));
                enhancement.setValue(PropertyKey::ImageSettings, QVariant::fromValue(settings));
                if (!document.applyFilter(&enhancement)) {
                    *message = QStringLiteral("enhancement failed");
                    return false;
                }
                return true;
            });
        } else if (option == QLatin1String("--rotate")) {
            bool ok = false;
            const double degrees = value.toDouble(&ok);
            if (!ok) {
                *error = QStringLiteral("--rotate takes a number of degrees");
                return false;
            }
            steps->append([degrees](Document &document, QString *) {
                document.rotateImage(degrees);
                return true;
            });
        } else if (option == QLatin1String("--flip")) {
            // Any value that contains h or v is accepted: "hv" and "vh" flip both ways, and "v"
            // flips only vertically.
            const bool horizontal = value.contains(QLatin1Char('h'));
            const bool vertical = value.contains(QLatin1Char('v'));
            if (!horizontal && !vertical) {
                *error = QStringLiteral("--flip takes h, v or hv");
                return false;
            }
            steps->append([horizontal, vertical](Document &document, QString *) {
                document.flipImage(horizontal, vertical);
                return true;
            });
        } else if (option == QLatin1String("--resize")) {
            const QStringList parts = value.split(QLatin1Char('x'));
            bool okWidth = false;
            bool okHeight = false;
            // "800x600" gives 800 by 600, while "800" has only one part and leaves both flags
            // false. Zero or negative sides make the size empty, so they are refused too.
            const QSize size = parts.size() == 2 ? QSize(parts.at(0).toInt(&okWidth),
                                                         parts.at(1).toInt(&okHeight))
                                                 : QSize();
            if (!okWidth || !okHeight || size.isEmpty()) {
                *error = QStringLiteral("--resize takes WIDTHxHEIGHT");
                return false;
            }
            steps->append([size](Document &document, QString *) {
                // The rectangle passed on covers the whole current picture. Its size is read from
                // the root object's Resolution when the step runs, so earlier steps that change
                // the size are taken into account.
                const QSize current =
                        document.rootObject()->value(PropertyKey::Resolution).toSize();
                document.resizeImage(size, QRect(QPoint(0, 0), current), true);
                return true;
            });
        } else {
            *error = QStringLiteral("unknown option %1").arg(option);
            return false;
        }
    }
    return true;
}

// Writes through QSaveFile, so the file at path is replaced only when commit() succeeds. If
// opening or saving fails, the file there is left as it was.
bool driverWritePng(const QPixmap &pixmap, const QString &path, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !pixmap.save(&file, "PNG") || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    // Only what went wrong reaches the terminal.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    // Drops the program name, leaving INPUT, OUTPUT and the options.
    QStringList args = app.arguments().mid(1);
    app.createOpenGLContext();

    // --list-filters is checked first and overrides every other argument. A plain Document is
    // enough to list the filter names.
    if (args.contains(QLatin1String("--list-filters"))) {
        Document document;
        for (const GraphicsObject *filter : document.filters())
            QTextStream(stdout) << filter->name() << Qt::endl;
        return 0;
    }
    if (args.size() < 2)
        return driverFail(QStringLiteral("usage: lumodriver INPUT OUTPUT.png [operations]"));
    const QString input = args.takeFirst();
    const QString output = args.takeFirst();

    QList<DriverStep> steps;
    QString error;
    if (!driverParseSteps(args, &steps, &error))
        return driverFail(error);

    const QImage picture = ImageAcceptance::readFile(input, &error);
    if (picture.isNull())
        return driverFail(QStringLiteral("can't read %1: %2").arg(input, error));

    WorkplaceView view;
    Document document;
    // The render engine is created on the document before the project is opened from the picture.
    document.createRenderEngine(&view);
    document.createProject(input, picture, false);
    if (!document.rootObject())
        return driverFail(QStringLiteral("can't open %1").arg(input));

    // Steps run in order on the same document, and the first one that fails ends the program with
    // its message.
    for (const DriverStep &step : qAsConst(steps)) {
        if (!step(document, &error))
            return driverFail(error);
    }

    const QPixmap flat = document.renderToPixmap(QRectF());
    if (flat.isNull())
        return driverFail(QStringLiteral("rendering gave nothing"));
    if (!driverWritePng(flat, output, &error))
        return driverFail(QStringLiteral("can't write %1: %2").arg(output, error));
    return 0;
}
