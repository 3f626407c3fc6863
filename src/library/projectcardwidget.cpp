#include "library/projectcardwidget.h"

#include <QDir>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "library/recentfileicon.h"
#include "styles/orbstylemanager.h"
#include "theme/style.h"
#include "utils/orbtooltiputils.h"

namespace {
constexpr int cardStyle = Style::WT_Button_ProjectCard;
constexpr int closeStyle = Style::WT_Button_SmallClose;

// The card's icon name is the file's path; its picture is registered under that name first, so
// the icon is read small instead of the whole file.
QString projectCardIconName(const QFileInfo &file)
{
    const QString path = file.absoluteFilePath();
    const OrbStyle *style = currentStyle();
    RecentFileIcon::registerFile(path, style ? style->minimumSize(Style::MS_ProjectCard_Icon)
                                             : QSize(80, 80));
    return path;
}

QString projectCardCloseIcon()
{
    const OrbStyle *style = currentStyle();
    return style ? style->iconPath(OrbStyle::IC_TitleBar_Close) : QString();
}
} // namespace

ProjectCardWidget::ProjectCardWidget(const QFileInfo &file, QWidget *parent)
    : OrbButton(cardStyle, projectCardIconName(file), parent)
    , m_file(file)
    , m_closeButton(new OrbButton(closeStyle, projectCardCloseIcon(), this))
{
    setObjectName(QStringLiteral("ProjectCardWidget"));
    setText(file.completeBaseName());
    setSecondaryText(QDir::toNativeSeparators(file.absolutePath()));
    // A tooltip that looks like markup is read as markup: the path is shown as it is named.
    setToolTip(OrbUtils::plainTextToolTip(QDir::toNativeSeparators(file.filePath()), this));
    m_closeButton->hide();
    connect(m_closeButton, &OrbButton::clicked, this, &ProjectCardWidget::deleted);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 4, 4, 0);
    layout->setSpacing(0);
    layout->addStretch();
    auto *corner = new QVBoxLayout();
    corner->setContentsMargins(0, 0, 0, 0);
    corner->setSpacing(0);
    corner->addWidget(m_closeButton);
    corner->addStretch();
    layout->addLayout(corner);
}

ProjectCardWidget::~ProjectCardWidget() = default;

QFileInfo ProjectCardWidget::fileInfo() const
{
    return m_file;
}

OrbButton *ProjectCardWidget::closeButton() const
{
    return m_closeButton;
}

void ProjectCardWidget::enterEvent(QEvent *event)
{
    m_closeButton->show();
    OrbButton::enterEvent(event);
}

void ProjectCardWidget::leaveEvent(QEvent *event)
{
    m_closeButton->hide();
    OrbButton::leaveEvent(event);
}
