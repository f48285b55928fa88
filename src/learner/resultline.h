// The result line (成绩单) shown where a piece of work ends, copied to the clipboard and kept
// with the session.
#pragma once

#include <QString>

#include "learner/figures.h"

// "速度 85.30字/分 击键 4.52 码长 2.87 理论码长 2.31 字数 512 错字 3 回改 5 退格 12 键准 93.10% 用时 6:00"
// (理论码长 shows "-" without a Wubi table).
QString ChineseResultLine(const SessionFigures& f);
// "WPM 62.40 raw 65.00 accuracy 96.20% consistency 81.00% characters 310 errors 4 time 1:30"
QString EnglishResultLine(const SessionFigures& f);
// The line for the session's kind of practice.
QString ResultLine(const SessionFigures& f);
// Minutes and seconds, "m:ss" (hours as "h:mm:ss"), the seconds rounded down.
QString DurationText(qint64 ms);
