#pragma once
// A small Windows metafile written record by record: a frame of `frame` pixels at 96 to the inch
// holding one rectangle filled with `fill` (black outline). Without the placeable header the file
// has no frame, only its records.

#include <QByteArray>
#include <QColor>
#include <QRect>
#include <QSize>
#include <QtEndian>

#include <initializer_list>

namespace vq::test {

inline QByteArray metafile(QSize frame, QRect box, QColor fill, bool placeable = true, int unitsPerInch = 96)
{
    QByteArray body;
    const auto u16 = [](QByteArray &out, quint16 v) { out.append(char(v & 0xff)).append(char(v >> 8)); };
    const auto u32 = [&](QByteArray &out, quint32 v) { u16(out, quint16(v & 0xffff)); u16(out, quint16(v >> 16)); };
    const auto record = [&](quint16 function, std::initializer_list<int> params) {
        u32(body, quint32(3 + params.size()));
        u16(body, function);
        for (int p : params)
            u16(body, quint16(qint16(p)));
    };
    record(0x020B, {0, 0});                                   // SetWindowOrg y, x
    record(0x020C, {frame.height(), frame.width()});          // SetWindowExt y, x
    u32(body, 7);                                             // CreateBrushIndirect: solid, COLORREF
    u16(body, 0x02FC);
    u16(body, 0);
    u32(body, quint32(fill.red() | fill.green() << 8 | fill.blue() << 16));
    u16(body, 0);
    record(0x012D, {0});                                      // SelectObject
    record(0x041B, {box.bottom() + 1, box.right() + 1, box.top(), box.left()});   // Rectangle
    record(0x0000, {});                                       // EOF
    QByteArray header;
    u16(header, 1);   // in memory
    u16(header, 9);   // header words
    u16(header, 0x0300);
    u32(header, quint32((18 + body.size()) / 2));
    u16(header, 1);   // objects
    u32(header, 7);   // largest record, in words
    u16(header, 0);
    if (!placeable)
        return header + body;
    QByteArray frameHeader;
    u32(frameHeader, 0x9AC6CDD7);
    for (int v : {0, 0, 0, frame.width(), frame.height(), unitsPerInch, 0, 0})
        u16(frameHeader, quint16(qint16(v)));
    quint16 sum = 0;
    for (int i = 0; i < 20; i += 2)
        sum ^= qFromLittleEndian<quint16>(frameHeader.constData() + i);
    u16(frameHeader, sum);
    return frameHeader + header + body;
}

} // namespace vq::test
