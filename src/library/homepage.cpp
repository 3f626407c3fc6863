/*
 * Builds the home page from two halves side by side: the start buttons and the latest files list.
 * Each start button's click is forwarded as one of the page's own signals, and retranslate passes
 * down to both halves.
 */
#include "library/homepage.h"

#include <QHBoxLayout>

#include "core/services.h"
#include "library/latestfileswidget.h"
#include "library/mainhomewidget.h"
#include "theme/style.h"
#include "widgets/orbbutton.h"

class HomePage::Private
{
public:
    MainHomeWidget *mainHome = nullptr;
    LatestFilesWidget *latestFiles = nullptr;
};

HomePage::HomePage(QWidget *parent)
    : OrbFrame(Style::WT_Frame_PageArea, parent)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("HomePage"));
    d->mainHome = new MainHomeWidget(this);
    if (Services *services = Services::instance())
        services->processSplashEvents();
    d->latestFiles = new LatestFilesWidget(this);

    using Signal = void (HomePage::*)();
    const Signal startSignals[] = {&HomePage::openFileClicked, &HomePage::newFileClicked,
                                   &HomePage::openGalleryClicked,
                                   &HomePage::createFromClipboardClicked};
    // i indexes startSignals directly, so OpenButton must be 0 and the ids up to ClipboardButton
    // must follow the array's order; otherwise a button emits another signal.
    for (int i = MainHomeWidget::OpenButton; i <= MainHomeWidget::ClipboardButton; ++i)
        connect(d->mainHome->button(i), &OrbButton::clicked, this, startSignals[i],
                Qt::DirectConnection);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(d->mainHome);
    layout->addWidget(d->latestFiles);
}

HomePage::~HomePage() = default;

void HomePage::retranslate()
{
    d->mainHome->retranslate();
    d->latestFiles->retranslate();
}

MainHomeWidget *HomePage::mainHomeWidget() const
{
    return d->mainHome;
}

LatestFilesWidget *HomePage::latestFilesWidget() const
{
    return d->latestFiles;
}
