#pragma once

#include <QLineEdit>
#include <QList>
#include <QPair>
#include <functional>

class QCompleter;
class QLabel;
class QStringListModel;

// One listed city with its province.
using ProvinceCity = QPair<QString, QString>;

// EditCitySearch: finds a city among the lists by any part of its "省 市" name. The completions are the names
// that contain the typed text; choosing one (Enter, a click, Down then Enter) reports its province and city.
// A text that no listed name contains gets a hint under the box saying how such a city is brought in.
class CitySearch : public QLineEdit {
    Q_OBJECT

public:
    // Reads every listed province and city; called again after invalidate(), at the next search.
    using NameSource = std::function<QList<ProvinceCity>()>;

    CitySearch(NameSource names, QWidget* parent);

    QCompleter* cityCompleter() const { return m_completer; }
    // LabelCitySearchHint, a pop-up shown while the text matches no city.
    QLabel* hint() const { return m_hint; }
    // The names changed (a formula saved or deleted, the catalogue reopened): a chosen city that is gone
    // leaves the box.
    void invalidate();

    // The entry text of a city: province and city with a space between.
    static QString entryText(const ProvinceCity& city);
    static QString missingCityHint(const QString& typed);

    // The menu bar gives its corner the hint's width.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void citySelected(const QString& province, const QString& city);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void readNames();
    void search(const QString& text);
    void choose(const QString& entry);
    void chooseTyped();
    void showHint(const QString& typed);

    NameSource m_names;
    QList<ProvinceCity> m_cities;
    bool m_namesRead = false;
    QStringListModel* m_model;
    QCompleter* m_completer;
    QLabel* m_hint;
    QString m_lastChosen;
};
