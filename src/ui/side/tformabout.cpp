/*
 * Builds a small fixed-size dialog: a group of centred text lines, an optional coverage text under
 * it and an OK button. The constructor leaves the version, count and date lines empty; setValues()
 * fills them, and setCoverage() shows or hides the lower text and changes the window's height to
 * match. Both can be called again before the next showing. A click on the address goes to the
 * opener passed in, not to Qt's own link handling.
 */
#include "ui/side/tformabout.h"

#include "buildsettings.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int LineHeight = 20;
constexpr int Margin = 8;
constexpr int BoxWidth = 249;
constexpr int BoxHeight = 156;
} // namespace

TFormAbout::TFormAbout(const QString& vendorWebAddress, DesktopOpener opener, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint),
      m_open(std::move(opener)), m_group(new QGroupBox(this)) {
    setObjectName(QStringLiteral("FormAbout"));
    setWindowTitle(QStringLiteral("关于"));

    // The group's layout has to exist before the first addLine(), which adds its label to
    // m_group->layout().
    auto* groupLayout = new QVBoxLayout(m_group);
    groupLayout->setContentsMargins(4, 4, 4, 4);
    groupLayout->setSpacing(0);
    QLabel* title = addLine(QStringLiteral("Label2"), QString::fromUtf8(BuildSettings::ProductName));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    m_version = addLine(QStringLiteral("Label_Version"), QString());
    m_formulaCount = addLine(QStringLiteral("Label_FormulaNum"), QString());
    m_updateDate = addLine(QStringLiteral("Label_LastUpdateDate"), QString());
    // One arg() fills both %1 places, the target and the visible text; escaping keeps characters
    // such as & from being read as markup.
    QLabel* link = addLine(QStringLiteral("LinkLabel1"),
                           QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<a href=\"%1\">%1</a>")
                               .arg(vendorWebAddress.toHtmlEscaped()));
    link->setTextFormat(Qt::RichText);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // With this on, QLabel would open the link itself and not emit linkActivated.
    link->setOpenExternalLinks(false);
    connect(link, &QLabel::linkActivated, this, &TFormAbout::LinkLabel1LinkClick);

    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("ButtonOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    m_coverage = new QLabel(this);
    m_coverage->setObjectName(QStringLiteral("Label_Coverage"));
    m_coverage->setWordWrap(true);
    m_coverage->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A hidden widget takes no room in the layout, so the box can start at its base height.
    m_coverage->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Margin, Margin, Margin, Margin);
    layout->addWidget(m_group);
    layout->addWidget(m_coverage);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    setFixedSize(BoxWidth, BoxHeight);
}

QLabel* TFormAbout::addLine(const QString& objectName, const QString& text) {
    auto* label = new QLabel(text, m_group);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignCenter);
    label->setFixedHeight(LineHeight);
    m_group->layout()->addWidget(label);
    return label;
}

void TFormAbout::setValues(const QString& version, const QString& formulaCount, const QString& updateDate) {
    m_version->setText(QStringLiteral("版本：Ver%1").arg(version));
    m_formulaCount->setText(QStringLiteral("公式总数：%1").arg(formulaCount));
    m_updateDate->setText(QStringLiteral("最后更新：%1").arg(updateDate));
}

void TFormAbout::setCoverage(const QString& coverage) {
    m_coverage->setText(coverage.trimmed());
    m_coverage->setVisible(!coverage.isEmpty());
    // The label wraps at 249 - 2 * 8 = 233 pixels, so its height is asked for that width, after
    // the text is set. A text 60 high gives 60 + 8, and the box becomes 156 + 68 = 224 high.
    const int textHeight =
        coverage.isEmpty() ? 0 : m_coverage->heightForWidth(BoxWidth - 2 * Margin) + Margin;
    setFixedSize(BoxWidth, BoxHeight + textHeight);
}

void TFormAbout::LinkLabel1LinkClick(const QString& link) {
    m_open(QUrl(link));
}
