#pragma once

// The inputs the sponge tests share, worked by hand once: a daily series and a site.
#include <QString>

// Kept: 2.1, 5, 10, 5, 20 (sorted 2.1, 5, 5, 10, 20; N = 5, ΣX = 42.1). Dropped: 0, 2.0 and 1.5 (≤ 2 mm) and
// the 8 mm marked as snow.
inline const QString HandDailySeries = QStringLiteral("日期,日雨量(mm),降雪\n"
                                                      "2001-01-01,0\n"
                                                      "2001-01-02,2.0\n"
                                                      "2001-01-03,2.1\n"
                                                      "2001-01-04,5\n"
                                                      "2001-01-05,10\n"
                                                      "2001-01-06,5,0\n"
                                                      "2001-01-07,1.5\n"
                                                      "2001-01-08,20\n"
                                                      "2001-01-09,8,雪\n");

// Three surfaces of 10,000 m² in all, and two facilities.
inline const QString HandSurfaces =
    QStringLiteral("名称,面积(m²),φ\n屋面,2000,0.9\n绿地,3000,0.3\n道路,5000,0.5\n");
inline const QString HandFacilities =
    QStringLiteral("名称,类型,有效调蓄容积(m³),服务面积(hm²)\n花园一,雨水花园,50,0.3\n池一,蓄水池,80,0.6\n");
