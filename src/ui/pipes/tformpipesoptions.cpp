// The worksheet's elevation and flow-rule choices, and the pipe series kept between runs.
#include "calc/decimaltext.h"
#include "calc/numbertext.h"
#include "core/error.h"
#include "ui/pipes/tformpipes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// rememberSeriesIn and saveSeries share this section and key; changing either one leaves a series
// already stored where it is no longer found.
const QString SeriesSection = QStringLiteral("管渠计算表");
const QString SeriesKey = QStringLiteral("管径系列");
// Offered, never used until the user clicks it: a series is the user's choice, not the code's.
const QString PresetSeries = QStringLiteral("300,400,500,600,800,1000");

// A blank field, spaces included, means not given and yields nullopt; anything else must be a
// number above zero. So "0.7" gives 0.7, while "0", "-1" and "abc" throw an Error that names the
// field and quotes the text.
std::optional<double> optionalPositive(const QLineEdit* edit, const QString& what) {
    const QString text = edit->text().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const std::optional<double> value = parseDecimal(text);
    // Written as !(x > 0) rather than x <= 0, the test also turns away a NaN, for which both
    // comparisons are false.
    if (!value || !(*value > 0))
        throw Error(QStringLiteral("%1应为正数：%2").arg(what, text));
    return value;
}
} // namespace

// Sets the control pointers that the connect, read and show methods below dereference, so it must
// run before them. The returned row has no parent yet; the caller has to put it into a layout.
QHBoxLayout* TFormPipes::buildElevationControls() {
    m_seriesPreset = addButton(QStringLiteral("ButtonSeriesPreset"), QStringLiteral("使用示例管径系列"));
    m_seriesPreset->setToolTip(
        QStringLiteral("填入示例系列 %1 mm：预设，由用户采用或修改，不是规范规定的系列").arg(PresetSeries));
    m_matching = new QComboBox(this);
    m_matching->setObjectName(QStringLiteral("ComboMatching"));
    // The position carries the meaning: readElevationControls and showElevationControls both take
    // index 1 as water surface, so a change of order here must be made there too.
    m_matching->addItems({QStringLiteral("管顶平接"), QStringLiteral("水面平接")});
    m_matching->setToolTip(QStringLiteral("检查井内的连接（GB 50014-2021 第5.3.1条），用户选择"));
    const auto edit = [this](const QString& name, const QString& tip) {
        auto* line = new QLineEdit(this);
        line->setObjectName(name);
        line->setMaximumWidth(70);
        line->setPlaceholderText(QStringLiteral("用户给定"));
        line->setToolTip(tip);
        return line;
    };
    m_minCover =
        edit(QStringLiteral("EditMinCover"),
             QStringLiteral("起端按它定管内底，不足处跌水；GB 50014-2021 第5.3.7条：人行道下宜为 0.6 m，"
                            "车行道下宜为 0.7 m"));
    m_maxDepth = edit(QStringLiteral("EditMaxDepth"), QStringLiteral("地面至管内底，超过时警告"));
    m_carryUpstream =
        new QCheckBox(QStringLiteral("流量不小于上游最大流量（已发表算例的做法，不是规范条文）"), this);
    m_carryUpstream->setObjectName(QStringLiteral("CheckCarryUpstream"));
    m_carryUpstream->setChecked(true);

    auto* row = new QHBoxLayout;
    row->addWidget(m_seriesPreset);
    row->addSpacing(16);
    row->addWidget(new QLabel(QStringLiteral("检查井连接"), this));
    row->addWidget(m_matching);
    row->addWidget(new QLabel(QStringLiteral("最小覆土（m）"), this));
    row->addWidget(m_minCover);
    row->addWidget(new QLabel(QStringLiteral("最大埋深（m）"), this));
    row->addWidget(m_maxDepth);
    row->addWidget(m_carryUpstream);
    row->addStretch(1);
    return row;
}

// Needs the controls of buildElevationControls and also m_series. Qt calls slots in the order they
// were connected, so a change marks the worksheet modified before compute runs.
void TFormPipes::connectElevationControls() {
    connect(m_seriesPreset, &QPushButton::clicked, this, [this] { m_series->setText(PresetSeries); });
    connect(m_matching, &QComboBox::currentIndexChanged, this, &TFormPipes::markModified);
    connect(m_matching, &QComboBox::currentIndexChanged, this, &TFormPipes::compute);
    for (QLineEdit* edit : {m_minCover, m_maxDepth}) {
        connect(edit, &QLineEdit::textChanged, this, &TFormPipes::markModified);
        connect(edit, &QLineEdit::textChanged, this, &TFormPipes::compute);
    }
    connect(m_carryUpstream, &QCheckBox::toggled, this, &TFormPipes::markModified);
    connect(m_carryUpstream, &QCheckBox::toggled, this, &TFormPipes::compute);
    // editingFinished comes with Return or loss of focus, so the settings are not written at each
    // keystroke.
    connect(m_series, &QLineEdit::editingFinished, this, &TFormPipes::saveSeries);
}

// Either limit may throw from optionalPositive after matching has been set, so design is only
// partly filled when an Error leaves here.
void TFormPipes::readElevationControls(PipeDesign& design) const {
    design.matching = m_matching->currentIndex() == 1 ? PipeMatching::WaterSurface : PipeMatching::Crown;
    design.minCoverM = optionalPositive(m_minCover, QStringLiteral("最小覆土"));
    design.maxDepthM = optionalPositive(m_maxDepth, QStringLiteral("最大埋深"));
    design.carryUpstream = m_carryUpstream->isChecked();
}

void TFormPipes::showElevationControls(const PipeDesign& design) {
    // Without the blockers each setter below could mark the worksheet modified and run compute
    // while the remaining controls still show the previous design. The caller must therefore start
    // any calculation itself.
    const QSignalBlocker blockMatching(m_matching), blockCover(m_minCover), blockDepth(m_maxDepth),
        blockCarry(m_carryUpstream);
    m_matching->setCurrentIndex(design.matching == PipeMatching::WaterSurface ? 1 : 0);
    // An unset limit becomes an empty field, which optionalPositive reads back as unset.
    m_minCover->setText(design.minCoverM ? significantText(*design.minCoverM, 12) : QString());
    m_maxDepth->setText(design.maxDepthM ? significantText(*design.maxDepthM, 12) : QString());
    m_carryUpstream->setChecked(design.carryUpstream);
}

void TFormPipes::rememberSeriesIn(const QString& settingsPath) {
    // Until this has run, saveSeries does nothing.
    m_settings.emplace(settingsPath);
    // A series already in the field wins over the remembered one, and compute is then not called
    // here.
    if (!m_series->text().trimmed().isEmpty())
        return;
    // The series of the last run is the user's own; showing it is not a change of this worksheet.
    const QSignalBlocker block(m_series);
    m_series->setText(m_settings->readString(SeriesSection, SeriesKey));
    // The blocked field told no listener about its new text, so the calculation is started by
    // hand.
    compute();
}

void TFormPipes::saveSeries() {
    if (!m_settings)
        return;
    try {
        m_settings->writeString(SeriesSection, SeriesKey, m_series->text().trimmed());
    } catch (const Error& error) {
        // The worksheet itself is unharmed; the series is only not offered next time.
        m_status->setText(QStringLiteral("管径系列未能记住：%1").arg(error.message()));
    }
}
