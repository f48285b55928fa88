/*
 * Turns a session's figures into one line of text, Chinese or English by kind of practice. Numbers
 * are first formatted to fixed decimals, then put into numbered place markers.
 */
#include "learner/resultline.h"

static QString fixed2(double v) { return QString::number(v, 'f', 2); }
static QString percent(double fraction) { return fixed2(100 * fraction) + QLatin1Char('%'); }

QString DurationText(qint64 ms) {
    const qint64 s = std::max<qint64>(ms, 0) / 1000;
    // The seconds are padded to two digits: 65999 ms gives 65 s and "1:05", and 3725 s gives
    // "1:02:05". Negative times count as 0.
    const QString ss = QStringLiteral("%1").arg(s % 60, 2, 10, QLatin1Char('0'));
    if (s >= 3600)
        return QStringLiteral("%1:%2:%3").arg(s / 3600).arg(s / 60 % 60, 2, 10, QLatin1Char('0')).arg(ss);
    return QStringLiteral("%1:%2").arg(s / 60).arg(ss);
}

QString ChineseResultLine(const SessionFigures& f) {
    const QString theoretical =
        f.theoreticalCodeLength > 0 ? fixed2(f.theoreticalCodeLength) : QStringLiteral("-");
    // Each arg() call fills the lowest markers left, so the calls must follow the order of the
    // numbers; %10 is read as marker ten.
    return QStringLiteral("速度 %1字/分 击键 %2 码长 %3 理论码长 %4 字数 %5 错字 %6 回改 %7 退格 %8 键准 %9 用时 %10")
        .arg(fixed2(f.speed), fixed2(f.keysPerSecond), fixed2(f.codeLength), theoretical)
        .arg(f.characters)
        .arg(f.errors)
        .arg(f.corrections)
        .arg(f.backspaces)
        .arg(percent(f.keyAccuracy), DurationText(f.ms));
}

QString EnglishResultLine(const SessionFigures& f) {
    return QStringLiteral("WPM %1 raw %2 accuracy %3 consistency %4% characters %5 errors %6 time %7")
        .arg(fixed2(f.wpm), fixed2(f.rawWpm), percent(f.accuracy), fixed2(f.consistency))
        .arg(f.characters)
        .arg(f.errors)
        .arg(DurationText(f.ms));
}

QString ResultLine(const SessionFigures& f) {
    return IsChinesePractice(f.kind) ? ChineseResultLine(f) : EnglishResultLine(f);
}
