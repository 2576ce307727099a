/*
 * Writes a pipe worksheet project as JSON and reads it back, and keeps a snapshot of the rainfall
 * formulas the project was computed with. Each function that builds a JSON object has a
 * counterpart that reads it by the same keys, so the two must be changed together. Settings that
 * are not set are left out of the file, and a missing key reads back as unset or as the default,
 * except for the few numbers a design cannot do without. The snapshot functions stand beside this:
 * they copy formulas out of a source, turn a stored one back into a selection, and tell whether a
 * selection still matches.
 */
#include "calc/pipes/pipeproject.h"

#include "calc/export/jsondocument.h"
#include "core/error.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// readProjectJson accepts this number alone, so raising it shuts out all files written before
// unless the reader is taught both.
constexpr int FileVersion = 1;

// The coefficients are texts and are stored as such, so they come back digit for digit.
QJsonObject formulaJson(const TFormulaObject& f) {
    return {{"type", f.Formula_Type},
            {"a1", f.a1},
            {"c", f.c},
            {"a1c", f.a1c},
            {"b", f.b},
            {"n", f.n},
            {"title", f.A_title},
            {"source", f.A_source},
            {"area", f.A_Area},
            {"condition", f.A_condition}};
}

// Nothing is required here: a missing key leaves an empty text, or 0 for the type.
TFormulaObject formulaOf(const QJsonObject& o) {
    TFormulaObject f;
    f.Formula_Type = o.value("type").toInt();
    f.a1 = o.value("a1").toString();
    f.c = o.value("c").toString();
    f.a1c = o.value("a1c").toString();
    f.b = o.value("b").toString();
    f.n = o.value("n").toString();
    f.A_title = o.value("title").toString();
    f.A_source = o.value("source").toString();
    f.A_Area = o.value("area").toString();
    f.A_condition = o.value("condition").toString();
    return f;
}

// The source and the area are not compared, so a change in those alone still counts as the same
// formula. Coefficients are compared as texts: "0.70" and "0.7" differ.
bool sameFormula(const TFormulaObject& a, const TFormulaObject& b) {
    return a.Formula_Type == b.Formula_Type && a.a1 == b.a1 && a.c == b.c && a.a1c == b.a1c && a.b == b.b &&
           a.n == b.n && a.A_title == b.A_title && a.A_condition == b.A_condition;
}

// The limits by name, so a file written before a limit was added still reads.
struct Limit {
    const char* key;
    // A pointer to the member lets one loop write all the limits and another read them.
    double PipeDesign::*member;
};
// A new limit needs one row here to be both saved and read. Renaming a key makes the value in
// existing files go unnoticed, and the default is used in its place.
constexpr Limit Limits[] = {
    {"max_velocity_metal", &PipeDesign::maxVelocityMetal},
    {"max_velocity_other", &PipeDesign::maxVelocityOther},
    {"min_velocity", &PipeDesign::minVelocity},
    {"min_diameter_mm", &PipeDesign::minDiameterMm},
    {"min_slope_plastic", &PipeDesign::minSlopePlastic},
    {"min_slope_other", &PipeDesign::minSlopeOther},
    {"min_cover_carriageway", &PipeDesign::minCoverCarriageway},
    {"min_cover_footway", &PipeDesign::minCoverFootway},
    {"max_area_ha", &PipeDesign::maxAreaHa},
    {"max_psi", &PipeDesign::maxPsi},
    {"t1_low_min", &PipeDesign::t1LowMin},
    {"t1_high_min", &PipeDesign::t1HighMin},
};

// The title block's keys, in ReportTitleBlock::fields() order.
const char* const TitleKeys[] = {"project", "part", "subject", "designer", "checker", "reviewer", "date"};

QJsonObject titleBlockJson(const ReportTitleBlock& block) {
    QJsonObject o;
    const auto fields = block.fields();
    // The index serves both lists, so fields() and TitleKeys must agree in order, and a field
    // added to the block needs its key added too.
    for (qsizetype i = 0; i < fields.size(); ++i)
        o.insert(QLatin1String(TitleKeys[i]), fields[i].second);
    return o;
}

ReportTitleBlock titleBlockOf(const QJsonObject& o) {
    ReportTitleBlock block;
    // Same order as TitleKeys; a swap here would load one person's name into another's field
    // without any error. The loop's 7 is the length of both arrays.
    QString* const fields[] = {&block.project, &block.part,     &block.subject, &block.designer,
                               &block.checker, &block.reviewer, &block.date};
    for (int i = 0; i < 7; ++i)
        *fields[i] = o.value(QLatin1String(TitleKeys[i])).toString();
    return block;
}

QJsonObject designJson(const PipeDesign& design) {
    QJsonArray series;
    for (double size : design.seriesMm)
        series.append(size);
    QJsonObject limits;
    for (const Limit& limit : Limits)
        limits.insert(limit.key, design.*limit.member);
    QJsonObject o{{"P", design.P},
                  {"K", design.K},
                  {"series_mm", series},
                  {"single_outlet", design.singleOutlet},
                  {"limits", limits}};
    // Written only when set, because designOf takes the mere presence of the key as a choice of
    // the legacy rule.
    if (design.legacyM)
        o.insert("legacy_m", *design.legacyM);
    o.insert("matching", design.matching == PipeMatching::Crown ? "crown" : "water");
    o.insert("carry_upstream", design.carryUpstream);
    if (design.minCoverM)
        o.insert("min_cover_m", *design.minCoverM);
    if (design.maxDepthM)
        o.insert("max_depth_m", *design.maxDepthM);
    return o;
}

// The classes are stored by name and not by enum value, so reordering the enums does not change
// what a file means. With nothing set the object is empty, and projectJson then leaves it out.
QJsonObject checksJson(const PipeCheckDesign& checks) {
    QJsonObject o;
    if (checks.city)
        o.insert("city_class", cityClassName(*checks.city));
    if (checks.area)
        o.insert("area_type", areaTypeName(*checks.area));
    if (checks.floodP)
        o.insert("flood_P", *checks.floodP);
    if (checks.psiRaisePercent)
        o.insert("flood_psi_raise_percent", *checks.psiRaisePercent);
    if (checks.psiBefore)
        o.insert("psi_before", *checks.psiBefore);
    return o;
}

double requiredNumber(const QJsonObject& o, const char* key) {
    const QJsonValue value = o.value(key);
    // A missing key, a null and a number written as text such as "2" all fail this test, so none
    // of them slips through as 0.
    if (!value.isDouble())
        throw Error(QStringLiteral("项目文件缺少数值 %1").arg(key));
    return value.toDouble();
}

// Names and numbers as the file holds them; the checks validate them when they run.
PipeCheckDesign checksOf(const QJsonObject& o) {
    PipeCheckDesign checks;
    // An absent key leaves the check unset, but a name that is present and not recognised is an
    // error; otherwise the check would vanish from the project unnoticed.
    if (o.contains("city_class")) {
        checks.city = cityClassFromName(o.value("city_class").toString());
        if (!checks.city)
            throw Error(
                QStringLiteral("项目文件中的城镇类型无法识别：%1").arg(o.value("city_class").toString()));
    }
    if (o.contains("area_type")) {
        checks.area = areaTypeFromName(o.value("area_type").toString());
        if (!checks.area)
            throw Error(
                QStringLiteral("项目文件中的城区类型无法识别：%1").arg(o.value("area_type").toString()));
    }
    if (o.contains("flood_P"))
        checks.floodP = requiredNumber(o, "flood_P");
    if (o.contains("flood_psi_raise_percent"))
        checks.psiRaisePercent = requiredNumber(o, "flood_psi_raise_percent");
    if (o.contains("psi_before"))
        checks.psiBefore = requiredNumber(o, "psi_before");
    return checks;
}

PipeDesign designOf(const QJsonObject& o) {
    PipeDesign design;
    // P and K have no fallback. A file without a design reaches this point with an empty object
    // and is refused here.
    design.P = requiredNumber(o, "P");
    design.K = requiredNumber(o, "K");
    for (const QJsonValue& size : o.value("series_mm").toArray())
        design.seriesMm.append(size.toDouble());
    if (o.contains("legacy_m"))
        design.legacyM = requiredNumber(o, "legacy_m");
    // With the key missing or not a boolean, one outlet is required.
    design.singleOutlet = o.value("single_outlet").toBool(true);
    // Projects saved before the elevations were computed read as the defaults.
    design.matching =
        o.value("matching").toString() == u"water" ? PipeMatching::WaterSurface : PipeMatching::Crown;
    design.carryUpstream = o.value("carry_upstream").toBool(true);
    if (o.contains("min_cover_m"))
        design.minCoverM = requiredNumber(o, "min_cover_m");
    if (o.contains("max_depth_m"))
        design.maxDepthM = requiredNumber(o, "max_depth_m");
    const QJsonObject limits = o.value("limits").toObject();
    // A limit the file lacks keeps the value PipeDesign starts with; one that is there but is not
    // a number is refused.
    for (const Limit& limit : Limits) {
        if (limits.contains(limit.key))
            design.*limit.member = requiredNumber(limits, limit.key);
    }
    return design;
}
} // namespace

FormulaSnapshot snapshotOf(const IntensitySource& source, const QString& catalogueVersion) {
    const IntensitySelection& selection = source.selection();
    FormulaSnapshot snapshot;
    snapshot.label = selection.label;
    snapshot.province = selection.province;
    snapshot.city = selection.city;
    snapshot.entry = selection.chosenEntry;
    snapshot.automatic = source.isAutomatic();
    // Each formula is copied by value, so the snapshot does not change or expire with the
    // selection it came from.
    for (const auto& formula : *selection.formulas)
        snapshot.formulas.append(*formula);
    snapshot.catalogueVersion = catalogueVersion;
    return snapshot;
}

std::optional<IntensitySelection> selectionOfSnapshot(const FormulaSnapshot& snapshot) {
    // The entry may come straight from a file, so it is checked against the list before it is
    // used: with three formulas only 0 to 2 pass. An automatic choice has no single formula to
    // restore, so it gives nullopt as well.
    if (snapshot.automatic || snapshot.entry < 0 || snapshot.entry >= snapshot.formulas.size())
        return std::nullopt;
    return selectionOfFormula(snapshot.formulas[snapshot.entry], snapshot.label);
}

bool sameFormulas(const FormulaSnapshot& snapshot, const IntensitySelection& selection) {
    const FormulaList& formulas = *selection.formulas;
    // Equal sizes are established first, as the loop uses one index for both lists. The order
    // matters too: the same formulas in another order do not match. Label, province and city play
    // no part.
    if (std::size_t(snapshot.formulas.size()) != formulas.size() || snapshot.entry != selection.chosenEntry)
        return false;
    for (std::size_t i = 0; i < formulas.size(); ++i) {
        if (!sameFormula(snapshot.formulas[qsizetype(i)], *formulas[i]))
            return false;
    }
    return true;
}

QByteArray projectJson(const PipeProject& project) {
    QJsonArray rows;
    const QStringList keys = pipeColumnKeys();
    for (const PipeRowTexts& row : project.rows) {
        QJsonObject cells;
        for (int c = 0; c < PipeInputColumnCount; ++c) {
            // Empty cells are left out and come back as empty texts. Cells are stored under the
            // column's key and not its number, so columns can be moved without breaking saved
            // files.
            if (!row.value(c).isEmpty())
                cells.insert(keys[c], row.value(c));
        }
        rows.append(cells);
    }
    QJsonArray formulas;
    for (const TFormulaObject& formula : project.formula.formulas)
        formulas.append(formulaJson(formula));
    const FormulaSnapshot& f = project.formula;
    const QJsonObject formula{{"label", f.label},
                              {"province", f.province},
                              {"city", f.city},
                              {"entry", f.entry},
                              {"automatic", f.automatic},
                              {"formulas", formulas},
                              {"catalogue_version", f.catalogueVersion}};
    QJsonObject root{{"pluvane_pipe_worksheet", FileVersion},
                     {"design", designJson(project.design)},
                     {"formula", formula},
                     {"segments", rows},
                     {"title_block", titleBlockJson(project.titleBlock)}};
    if (const QJsonObject checks = checksJson(project.checks); !checks.isEmpty())
        root.insert("checks", checks);
    if (!project.profileThrough.isEmpty())
        root.insert("profile_through", project.profileThrough);
    return jsonDocumentBytes(root);
}

PipeProject readProjectJson(const QByteArray& bytes) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    // Bytes that are not JSON are reported with the parser's own message and offset, apart from
    // valid JSON of some other kind, which the next test turns away.
    if (parseError.error != QJsonParseError::NoError)
        throw Error(QStringLiteral("项目文件不是有效的 JSON：%1（第 %2 字节）")
                        .arg(parseError.errorString())
                        .arg(parseError.offset));
    const QJsonObject root = document.object();
    // toInt gives 0 for a missing or non-numeric marker, and a document whose root is an array
    // yields an empty object, so both end here.
    if (root.value("pluvane_pipe_worksheet").toInt() != FileVersion)
        throw Error(QStringLiteral("不是雨水管渠计算表的项目文件"));
    PipeProject project;
    // The design comes first and can throw; a file without segments or formulas is still read,
    // with empty lists.
    project.design = designOf(root.value("design").toObject());
    project.checks = checksOf(root.value("checks").toObject());
    const QStringList keys = pipeColumnKeys();
    for (const QJsonValue& value : root.value("segments").toArray()) {
        const QJsonObject cells = value.toObject();
        // Every row gets its full number of columns whatever the file holds, so later code can
        // index any of them.
        PipeRowTexts row(PipeInputColumnCount);
        for (int c = 0; c < PipeInputColumnCount; ++c)
            row[c] = cells.value(keys[c]).toString();
        project.rows.append(row);
    }
    const QJsonObject formula = root.value("formula").toObject();
    FormulaSnapshot& f = project.formula;
    f.label = formula.value("label").toString();
    f.province = formula.value("province").toString();
    f.city = formula.value("city").toString();
    // Taken as it stands, 0 when missing; selectionOfSnapshot checks it against the number of
    // formulas.
    f.entry = formula.value("entry").toInt();
    f.automatic = formula.value("automatic").toBool();
    for (const QJsonValue& value : formula.value("formulas").toArray())
        f.formulas.append(formulaOf(value.toObject()));
    f.catalogueVersion = formula.value("catalogue_version").toString();
    project.titleBlock = titleBlockOf(root.value("title_block").toObject()); // none in older files
    // Without the key the path stays empty, meaning none was picked. A value of another type is
    // refused, since toString would turn it into that same empty text.
    if (root.contains("profile_through")) {
        const QJsonValue through = root.value("profile_through");
        if (!through.isString())
            throw Error(QStringLiteral("项目文件中的纵断面路径（profile_through）应为管段编号"));
        project.profileThrough = through.toString(); // whether the network has it is seen when it is drawn
    }
    return project;
}
