// Names looked up without regard to case in one flat table, as the node-based map finds them: the
// first of equal names keeps its number, and a table grown far past what it was made for still
// finds every name.
#include "runtime/dw/NoCase.h"

#include <QString>
#include <gtest/gtest.h>

#include <vector>

using namespace vq::dw;

TEST(NoCaseIndex, FindsNamesAsTheCaseBlindMapDoes)
{
    std::vector<QString> names;
    for (int i = 0; i < 3000; ++i)
        names.push_back(QStringLiteral("col%1T%2").arg(i % 60).arg(i / 60));
    names.push_back(QStringLiteral("COL0t0"));          // equal to the first, in other case
    names.push_back(QStringLiteral("Straße"));
    names.push_back(QStringLiteral("房间"));
    names.push_back(QString());
    NoCaseIndex index(4);   // made small on purpose: it grows
    NoCaseMap<int> map;
    for (int i = 0; i < int(names.size()); ++i) {
        const auto [at, fresh] = index.tryEmplace(names[size_t(i)], i);
        const auto [it, mapFresh] = map.try_emplace(names[size_t(i)], i);
        EXPECT_EQ(fresh, mapFresh) << i;
        EXPECT_EQ(*at, it->second) << i;
    }
    const QString lookups[] = {QStringLiteral("col0t0"), QStringLiteral("Col59T49"), QStringLiteral("STRASSE"),
                               QStringLiteral("straße"), QStringLiteral("房间"), QString(), QStringLiteral("col60T0"),
                               QStringLiteral("col1"), QStringLiteral("colx")};
    for (const QString &name : lookups) {
        const auto it = map.find(name);
        EXPECT_EQ(index.value(name), it == map.end() ? -1 : it->second) << name.toStdString();
    }
    EXPECT_EQ(index.value(u"nowhere", 0), 0);
    EXPECT_EQ(NoCaseIndex().value(u"col0T0"), -1);
}
