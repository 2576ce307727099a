#pragma once

class QTableView;
class TFormPipes;

// The table's context menu "调蓄池计算（管段 X 出口）…": asks for a storage tank at the segment's outlet
// with its accumulated F and ψ and its t as tc (TFormPipes::segmentStorageRequested).
void addSegmentStorageMenu(TFormPipes& window, QTableView* table);
