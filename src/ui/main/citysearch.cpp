#include "ui/main/citysearch.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QStringListModel>

namespace {
const int BoxWidth = 150;
const int HintWidth = 300;
const int PopupRows = 12;
} // namespace

CitySearch::CitySearch(NameSource names, QWidget* parent)
    : QLineEdit(parent), m_names(std::move(names)), m_model(new QStringListModel(this)),
      m_completer(new QCompleter(m_model, this)),
      m_hint(new QLabel(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)) {
    setObjectName(QStringLiteral("EditCitySearch"));
    setPlaceholderText(QStringLiteral("查找省市"));
    setToolTip(QStringLiteral("输入省或市名称的一部分，回车或↓选择"));

    m_completer->setObjectName(QStringLiteral("CitySearchCompleter"));
    m_completer->setFilterMode(Qt::MatchContains);
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_completer->setCompletionMode(QCompleter::PopupCompletion);
    m_completer->setMaxVisibleItems(PopupRows);
    // Driven by search() rather than by the box itself, so the list can be wider than the box.
    m_completer->setWidget(this);
    connect(m_completer, qOverload<const QString&>(&QCompleter::activated), this, &CitySearch::choose);

    m_hint->setObjectName(QStringLiteral("LabelCitySearchHint"));
    m_hint->setAttribute(Qt::WA_ShowWithoutActivating);
    m_hint->setWordWrap(true);
    m_hint->setTextFormat(Qt::PlainText);
    m_hint->setFixedWidth(HintWidth);
    m_hint->setMargin(4);
    m_hint->setFrameShape(QFrame::Box);
    m_hint->setForegroundRole(QPalette::ToolTipText);
    m_hint->setBackgroundRole(QPalette::ToolTipBase);
    m_hint->setAutoFillBackground(true);
    m_hint->hide();

    // The clear button's icon comes with the first search: asking the style for it at start loads the
    // image-format plugins before the window's first paint.
    connect(this, &QLineEdit::textEdited, this, [this] { setClearButtonEnabled(true); });
    connect(this, &QLineEdit::textEdited, this, &CitySearch::search);
    connect(this, &QLineEdit::returnPressed, this, &CitySearch::chooseTyped);
}

QSize CitySearch::sizeHint() const {
    return {BoxWidth, QLineEdit::sizeHint().height()};
}

QString CitySearch::entryText(const ProvinceCity& city) {
    return city.first + QLatin1Char(' ') + city.second;
}

QString CitySearch::missingCityHint(const QString& typed) {
    return QStringLiteral("没有找到“%1”：可用“编辑”菜单的“添加新公式”输入该市的公式，"
                          "或用“计算”菜单的“公式拟合与校核”由其官方查算表拟合。")
        .arg(typed.trimmed());
}

void CitySearch::readNames() {
    if (m_namesRead)
        return;
    m_namesRead = true;
    m_cities = m_names();
    QStringList entries;
    entries.reserve(m_cities.size());
    for (const ProvinceCity& city : std::as_const(m_cities))
        entries << entryText(city);
    m_model->setStringList(entries);
}

void CitySearch::invalidate() {
    m_namesRead = false;
    if (m_lastChosen.isEmpty() || text() != m_lastChosen)
        return;
    readNames();
    if (!m_model->stringList().contains(m_lastChosen)) {
        clear();
        m_lastChosen.clear();
        m_completer->popup()->hide();
    }
}

// Each edit (typing, paste, deleting) searches again: the list shows what contains the text now.
void CitySearch::search(const QString& text) {
    readNames();
    const QString typed = text.trimmed();
    m_lastChosen.clear();
    if (typed.isEmpty()) {
        m_completer->popup()->hide();
        m_hint->hide();
        return;
    }
    m_completer->setCompletionPrefix(typed);
    if (m_completer->completionCount() == 0) {
        m_completer->popup()->hide();
        showHint(typed);
        return;
    }
    m_hint->hide();
    // As wide as the longest name (the window's width at most), right-aligned with the box.
    QAbstractItemView* popup = m_completer->popup();
    const int frame = 2 * popup->frameWidth() + popup->verticalScrollBar()->sizeHint().width();
    const int widest = window() ? window()->width() - 8 : width();
    const int popupWidth =
        std::clamp(popup->sizeHintForColumn(0) + frame, width(), std::max(width(), widest));
    m_completer->complete(QRect(width() - popupWidth, 0, popupWidth, height()));
}

void CitySearch::showHint(const QString& typed) {
    m_hint->setText(missingCityHint(typed));
    m_hint->adjustSize();
    const QPoint below = mapToGlobal(QPoint(width(), height()));
    int left = below.x() - m_hint->width();
    if (const QWidget* top = window())
        left = std::max(left, top->mapToGlobal(QPoint(0, 0)).x());
    m_hint->move(left, below.y() + 2);
    m_hint->show();
}

void CitySearch::choose(const QString& entry) {
    const qsizetype index = m_model->stringList().indexOf(entry);
    if (index < 0)
        return;
    m_lastChosen = entry;
    setText(entry);
    selectAll(); // the next search types over it
    m_completer->popup()->hide();
    m_hint->hide();
    const ProvinceCity city = m_cities.at(index);
    emit citySelected(city.first, city.second);
}

// Enter without a highlighted completion takes the name typed in full, else the first that contains it.
void CitySearch::chooseTyped() {
    if (text() == m_lastChosen && !m_lastChosen.isEmpty())
        return; // the completion list has just chosen it
    readNames();
    const QString typed = text().trimmed();
    if (typed.isEmpty())
        return;
    const QStringList entries = m_model->stringList();
    if (entries.contains(typed)) {
        choose(typed);
        return;
    }
    m_completer->setCompletionPrefix(typed);
    if (m_completer->completionCount() > 0 && m_completer->setCurrentRow(0))
        choose(m_completer->currentCompletion());
    else
        showHint(typed);
}

void CitySearch::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Down && !m_completer->popup()->isVisible() && !text().trimmed().isEmpty()) {
        search(text());
        return;
    }
    if (event->key() == Qt::Key_Escape)
        m_hint->hide();
    QLineEdit::keyPressEvent(event);
}

void CitySearch::focusOutEvent(QFocusEvent* event) {
    // The completion list takes the focus while open; the hint goes with the box's own focus only.
    if (!m_completer->popup()->isVisible())
        m_hint->hide();
    QLineEdit::focusOutEvent(event);
}
