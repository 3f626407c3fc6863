/*
 * Builds the page of debug-painting switches from one constant table. Each entry holds a settings
 * key, a check-box text, a section title, and the getter and setter of a painting flag. On
 * construction the stored values are pushed into the flags first. Then one check box per entry is
 * added under its section, starting at the flag's current value. Toggling a box sets the flag and,
 * when settings exist, writes the key back.
 */
#include "service/orbservicepage_painting.h"

#include <QFormLayout>
#include <QVBoxLayout>

#include "orbapplication.h"
#include "orbsettings.h"
#include "painting/orbpainting.h"

namespace {

// One table row; get and set are plain function pointers, so the whole table can be a constant
// array.
struct PaintingSwitch
{
    const char *key;
    const char *text;
    const char *section;
    bool (*get)();
    void (*set)(bool);
};

// Entries that share a section must be adjacent: the constructor opens a new section whenever an
// entry's title differs from the previous one's, so a title repeated further down would start a
// second section.
const PaintingSwitch dbgPaintSwitches[] = {
        {"DbgPaintOrbPaintContext", "OrbPaintContext (draw 1 screen pixel corners)",
         "DPI mismatch:", OrbPainting::dbgPaintOrbPaintContext,
         OrbPainting::setDbgPaintOrbPaintContext},
        {"DbgPaintOrbFrame",
         "OrbFramePainter (OrbFrame, OrbLineEdit, OrbSpinBox etc, OrbButton's frame)",
         "OrbFramePainter:", OrbPainting::dbgPaintOrbFrame, OrbPainting::setDbgPaintOrbFrame},
        {"DbgPaintOrbButton", "OrbButtonPainter (OrbButton's content (text, icon, arrow))",
         "OrbFramePainter:", OrbPainting::dbgPaintOrbButton, OrbPainting::setDbgPaintOrbButton},
        {"DbgPaintOrbLabel", "OrbLabel", "Static widgets:", OrbPainting::dbgPaintOrbLabel,
         OrbPainting::setDbgPaintOrbLabel},
        {"DbgPaintOrbIconWidget", "DbgPaintOrbIconWidget", "Static widgets:",
         OrbPainting::dbgPaintOrbIconWidget, OrbPainting::setDbgPaintOrbIconWidget},
        {"DbgPaintOrbDelimiter", "OrbDelimiter", "Static widgets:",
         OrbPainting::dbgPaintOrbDelimiter, OrbPainting::setDbgPaintOrbDelimiter},
        {"DbgPaintNonDwmResizer", "Non-DWM Resizer", "Window decorations:",
         OrbPainting::dbgPaintNonDwmResizer, OrbPainting::setDbgPaintNonDwmResizer},
        {"DbgPaintNonDwmShadow", "Non-DWM Shadow (comboboxes, old windows theme w/o DWM)",
         "Window decorations:", OrbPainting::dbgPaintNonDwmShadow,
         OrbPainting::setDbgPaintNonDwmShadow},
        {"DbgPaintCustom", "App specific custom widgets", "Other:", OrbPainting::dbgPaintCustom,
         OrbPainting::setDbgPaintCustom},
};

// Null when there is no OrbApplication instance; both loading and saving are skipped then.
OrbSettings *paintingSettings()
{
    OrbApplication *app = OrbApplication::instance();
    return app ? app->settings() : nullptr;
}

// Only a stored true counts: QVariant would read any other non-empty text as true as well.
bool storedFlag(const OrbSettings *settings, const char *key)
{
    // A value stored as a bool is used as is. Anything else is compared as trimmed text, so "True"
    // and " 1 " turn a flag on, while "yes", "2" or a missing key leave it off.
    const QVariant value = settings->value(QLatin1String(key));
    if (value.type() == QVariant::Bool)
        return value.toBool();
    const QString text = value.toString().trimmed();
    return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
           text == QLatin1String("1");
}

} // namespace

OrbServicePage_Painting::OrbServicePage_Painting(QWidget *parent)
    : OrbServicePage(parent)
{
    setObjectName(QStringLiteral("Painting"));

    // This runs on every construction, so stored values replace whatever the flags held before the
    // page was built.
    if (const OrbSettings *stored = paintingSettings()) {
        for (const PaintingSwitch &item : dbgPaintSwitches)
            item.set(storedFlag(stored, item.key));
    }

    QVBoxLayout *section = nullptr;
    const char *sectionTitle = nullptr;
    // sectionTitle starts null so the first entry always opens a section; after that, titles are
    // compared by content with qstrcmp.
    for (const PaintingSwitch &item : dbgPaintSwitches) {
        if (!sectionTitle || qstrcmp(sectionTitle, item.section) != 0) {
            sectionTitle = item.section;
            section = new QVBoxLayout;
            form()->addRow(titleLabel(QString::fromLatin1(item.section)), section);
        }
        // The lambda holds its own copy of the entry. When settings exist, the box starts at the
        // stored value, because the load above has already set the flag.
        addCheckBox(section, QString::fromLatin1(item.text), item.get(), [item](bool on) {
            item.set(on);
            if (OrbSettings *stored = paintingSettings())
                stored->setValue(QLatin1String(item.key), on);
        });
    }
}

OrbServicePage_Painting::~OrbServicePage_Painting() = default;
