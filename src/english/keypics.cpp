/*
 * Turns a typed character into the name of the key picture that answers it, and such a name into a
 * place on the keyboard picture. The number in the name links the two: the character tables here
 * supply it, and KeyPicPos hands it to KeyCapByNumber to find the key's rectangle. Apart from
 * that, a lesson line's header is turned into its Chinese hint. No state is kept between calls.
 */
#include "english/keypics.h"

#include <iterator>

#include "english/keylayout.h"

namespace {

const QString kUnknown = QStringLiteral("unknow");

QString picName(int number) { return QStringLiteral("mychar") + QString::number(number); }

// The main-keyboard keys other than the letters, in the order they are looked up: each
// entry lists the characters (unshifted and shifted) that the key types.
struct CharKey {
    int number;
    char16_t a;
    char16_t b;
};
// 13, 9 and 8 are the codes of Enter, Tab and Backspace. The numbers must agree with those in the
// key tables, or a highlight lands on another key or on none.
constexpr CharKey kMainChars[] = {
    {26, u' ', u' '},  {27, u';', u':'},  {28, u',', u'<'},  {29, u'.', u'>'},
    {30, u'/', u'?'},  {31, 13, 13},      {32, 9, 9},        {40, u'`', u'~'},
    {41, u'1', u'!'},  {42, u'2', u'@'},  {43, u'3', u'#'},  {44, u'4', u'$'},
    {45, u'5', u'%'},  {46, u'6', u'^'},  {47, u'7', u'&'},  {48, u'8', u'*'},
    {49, u'9', u'('},  {50, u'0', u')'},  {51, u'-', u'_'},  {52, u'=', u'+'},
    {53, 8, 8},        {54, u'\\', u'|'}, {55, u'\'', u'"'}, {56, u'[', u'{'},
    {57, u']', u'}'},
};

// The index makes the number, 68 + i, so the order is fixed: '+' at index 3 is mychar71.
constexpr char16_t kPadChars[] = {u'/', u'*', u'-', u'+', 13, u'.'};  // 68 .. 73

// Tested before the cast to char16_t, which would wrap: 0x10041 would come out as 'A'.
bool inCharRange(int keyCode) { return keyCode >= 0 && keyCode <= 0xFFFF; }

} // namespace

QString KeyPicName(int keyCode) {
    if (!inCharRange(keyCode))
        return kUnknown;
    const QChar c{char16_t(keyCode)};
    // Letters need no table: 'C' becomes 'c', 2 past 'a', hence mychar2.
    const QChar lower = c.toLower();
    if (lower >= u'a' && lower <= u'z')
        return picName(lower.unicode() - u'a');
    for (const CharKey& k : kMainChars)
        if (c == k.a || c == k.b)
            return picName(k.number);
    return kUnknown;
}

QString PadKeyPicName(int keyCode) {
    if (!inCharRange(keyCode))
        return kUnknown;
    const char16_t c = char16_t(keyCode);
    if (c >= u'0' && c <= u'9')
        return picName(58 + (c - u'0'));
    for (int i = 0; i < int(std::size(kPadChars)); ++i)
        if (c == kPadChars[i])
            return picName(68 + i);
    return kUnknown;
}

QString KeyPicNameFor(KeyboardKind kind, int keyCode) {
    return kind == KeyboardKind::Main ? KeyPicName(keyCode) : PadKeyPicName(keyCode);
}

QPoint KeyPicPos(const QString& name) {
    if (!name.startsWith(QStringLiteral("mychar")))
        return QPoint(0, 0);
    const QString digits = name.mid(6);
    // Decimal without leading zeros, as the names are made.
    if (digits.isEmpty() || digits.size() > 3 || (digits.size() > 1 && digits.startsWith(u'0')))
        return QPoint(0, 0);
    bool ok = false;
    const int number = digits.toInt(&ok);
    // toInt accepts a sign, so "+5" would pass as 5 without this test.
    if (!ok || digits.at(0) == u'+' || digits.at(0) == u'-')
        return QPoint(0, 0);
    const KeyCap* cap = KeyCapByNumber(number);
    return cap ? cap->rect.topLeft() : QPoint(0, 0);
}

QString LessonTitle(const QString& header) {
    const QString h = header.left(4);
    if (h == u"1111")
        return QStringLiteral("数字小键盘的练习");
    // A short header yields a null character here, which matches no case, so that part of the hint
    // stays empty.
    const auto at = [&h](int i) { return i < h.size() ? h.at(i) : QChar(); };
    QString hand;
    switch (at(0).unicode()) {
    case u'b': hand = QStringLiteral("双手"); break;
    case u'l': hand = QStringLiteral("左手"); break;
    case u'r': hand = QStringLiteral("右手"); break;
    default: break;
    }
    QString finger;
    // The place decides the meaning: 'l' and 'r' are the left and right hand above, but the little
    // and ring finger here.
    switch (at(1).unicode()) {
    case u'f': finger = QStringLiteral(" 食指"); break;
    case u'a': finger = QStringLiteral(" 五指"); break;
    case u'm': finger = QStringLiteral(" 中指"); break;
    case u'r': finger = QStringLiteral(" 无名指"); break;
    case u'l': finger = QStringLiteral(" 小指"); break;
    case u'+': finger = QStringLiteral(" 附加"); break;
    default: break;
    }
    QString row;
    switch (at(2).unicode()) {
    case u'1': row = QStringLiteral(" 中档键"); break;
    case u'2': row = QStringLiteral(" 上档键"); break;
    case u'3': row = QStringLiteral(" 下档键"); break;
    default: break;
    }
    return hand + finger + row + QStringLiteral(" 课程") + h.mid(3, 1);
}
