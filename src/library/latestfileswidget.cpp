/*
 * Builds the recent-files strip from the services' recent list when it is constructed and does not
 * refill it afterwards. Each card opens its file through the services when clicked, and removes
 * its file from the model when its delete signal fires.
 */
#include "library/latestfileswidget.h"

#include <QCoreApplication>
#include <QVBoxLayout>

#include "core/services.h"
#include "library/projectcardwidget.h"
#include "library/recentsmodel.h"
#include "theme/style.h"
#include "widgets/orblabel.h"
#include "widgets/orbscrollarea.h"

class LatestFilesWidget::Private
{
public:
    OrbLabel *title = nullptr;
    QVBoxLayout *cardsLayout = nullptr;
};

LatestFilesWidget::LatestFilesWidget(QWidget *parent)
    : OrbFrame(Style::WT_Frame_PageArea, parent)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("LatestFilesWidget"));
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Minimum);

    d->title = new OrbLabel(1078, this);
    // The cards sit in a scrolling content widget, so a long recent list scrolls within the page
    // instead of stretching it.
    auto *scrollArea = new OrbScrollArea(38, this);
    auto *content = new QWidget(scrollArea);
    d->cardsLayout = new QVBoxLayout(content);
    d->cardsLayout->setContentsMargins(0, 0, 24, 0);
    d->cardsLayout->setSpacing(16);
    scrollArea->setWidget(content);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 24, 0, 24);
    layout->setSpacing(8);
    layout->addWidget(d->title);
    layout->addWidget(scrollArea);

    Services *services = Services::instance();
    RecentsModel *model = services ? services->recentsModel() : nullptr;
    // With no services or no model the list is empty, so no card is built and the strip hides; the
    // lambdas below therefore exist only when a model does.
    const QList<QFileInfo> files = model ? model->files() : QList<QFileInfo>();
    for (const QFileInfo &file : files) {
        auto *card = new ProjectCardWidget(file, content);
        const QString path = file.absoluteFilePath();
        connect(card, &OrbButton::clicked, this, [path] {
            if (Services *services = Services::instance())
                services->open(path);
        });
        connect(card, &ProjectCardWidget::deleted, this, [this, card, model, path] {
            model->removeFile(path, true);
            // The card's own close button is still inside its click when this runs.
            card->deleteLater();
            // The model is asked again, not the layout, because the deleted card is still in the
            // layout until its deferred deletion runs.
            if (model->files().isEmpty())
                hide();
        });
        d->cardsLayout->addWidget(card);
    }
    // Added after the cards, so they stay packed at the top of the scroll area.
    d->cardsLayout->addStretch();
    if (files.isEmpty())
        hide();
}

LatestFilesWidget::~LatestFilesWidget() = default;

void LatestFilesWidget::retranslate()
{
    d->title->setText(QCoreApplication::translate("MainWindow_WelcomePage", "Recent files"));
}

QList<ProjectCardWidget *> LatestFilesWidget::cards() const
{
    QList<ProjectCardWidget *> cards;
    for (int i = 0; i < d->cardsLayout->count(); ++i) {
        // The stretch item has no widget, and the cast skips it.
        if (auto *card = qobject_cast<ProjectCardWidget *>(d->cardsLayout->itemAt(i)->widget()))
            cards.append(card);
    }
    return cards;
}
