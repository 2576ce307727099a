#pragma once

#include "calc/export/reportdocument.h"

class QWidget;

// Asks for the 计算书's title block (工程名称 … 日期), prefilled with the one given; an empty date is
// offered as today's. True when accepted, with the block replaced.
bool askTitleBlock(QWidget* parent, ReportTitleBlock& block);
