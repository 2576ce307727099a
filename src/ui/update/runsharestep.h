#pragma once

#include "update/sharestep.h"

class QWidget;

// The share after a saved formula when "分享更健康" is ticked: packs and uploads, shows the server's reply
// ("信息"), and reports any failure once as "出错：..." ("错误"). Never throws: the save stands either way.
void RunShareStep(QWidget* parent, const ShareRequest& request,
                  const ShareSettings& settings = defaultShareSettings());
