/*
 * Repackages a generated design storm as input for the storage calculation, copying its settings,
 * rains and notes.
 */
#include "calc/storage/stormrain/stormrain.h"

#include "calc/numbertext.h"

StorageStorm storageStormOf(const DesignStorm& storm, const QString& rNote) {
    StorageStorm s;
    s.label = storm.label;
    s.method = methodName(storm.settings.method);
    s.T = storm.settings.T;
    s.dt = storm.settings.dt;
    s.r = storm.settings.r;
    s.notes << QStringLiteral("雨峰位置系数r：%1。").arg(rNote) << storm.conversion.noteText();
    for (const StormSeries& series : storm.series) {
        s.rains << StorageRain{series.P, series.depths, series.totalDepth};
        // A rain that failed its self-check is still passed on; the note is what tells the reader.
        if (!series.passed())
            s.notes << QStringLiteral("P = %1 年的雨型未通过自检。").arg(shortestText(series.P));
    }
    return s;
}
