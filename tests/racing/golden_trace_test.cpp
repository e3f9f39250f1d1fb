// Whole races from a fixed random stream, compared step by step with traces
// kept in tests/data/racing/. Any change of behaviour, draw order included,
// shows as the first step that differs.
//
// To write the traces anew after an intended change:
//     POLKA_WRITE_RACE_TRACES=1 build/tests/test_racing --gtest_filter='GoldenTrace*'
// then review the differences before committing them.

#include "RaceFixture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTextStream>

namespace polka::testing {
namespace {

struct TraceCase {
    const char* file;
    int table;  // index into kTables
    int distance, straight;
    std::uint64_t seed;
};

const TraceCase kTraces[] = {
    {"trace_D_short_short.txt", 0, kDistShort, kStraightShort, 101},
    {"trace_C_short_long.txt", 1, kDistShort, kStraightLong, 202},
    {"trace_B_middle_short.txt", 2, kDistMiddle, kStraightShort, 303},
    {"trace_A_middle_long.txt", 3, kDistMiddle, kStraightLong, 404},
    {"trace_S_long_short.txt", 4, kDistLong, kStraightShort, 505},
    {"trace_SS_long_long.txt", 5, kDistLong, kStraightLong, 606},
    {"trace_Final_long_short.txt", 6, kDistLong, kStraightShort, 707},
};

// One line per step: step, leader, camera phase, then X Y action of each
// runner; a last line with both times, the order and the draws taken.
QStringList TraceOf(const TraceCase& t) {
    StreamRace race(t.seed, kTables[t.table].fill, t.distance, t.straight);
    const RaceField& f = race.game->racing.field;
    QStringList lines;
    lines << QString("# %1 distance %2 straight %3 seed %4")
                 .arg(kTables[t.table].name).arg(t.distance).arg(t.straight).arg(t.seed);
    for (int step = 1; f.bytPLACED < kRunners && step <= 2000; ++step) {
        RunRaceStep(*race.game);
        QString line = QString("%1 L%2 C%3").arg(step).arg(f.bytLEADER).arg(race.game->racing.camera.bytCAMERA);
        for (const Runner& r : f.runners) line += QString(" %1 %2 %3").arg(r.intRUNX).arg(r.intRUNY).arg(r.bytRUNACT);
        lines << line;
    }
    QString end = QString("end time %1 agari %2 order").arg(f.intTIME).arg(f.intAGARI);
    for (int p = 0; p < kRunners; ++p) end += QString(" %1").arg(f.bytORDER[p]);
    end += QString(" draws %1").arg(race.stream.taken);
    lines << end;
    return lines;
}

void PrintTo(const TraceCase& t, std::ostream* os) { *os << t.file; }

QString TracePath(const TraceCase& t) {
    return QStringLiteral(POLKA_TEST_DATA "/racing/") + QString::fromLatin1(t.file);
}

class GoldenTrace : public ::testing::TestWithParam<TraceCase> {};

TEST_P(GoldenTrace, RaceFollowsItsTraceStepByStep) {
    const TraceCase& t = GetParam();
    const QStringList now = TraceOf(t);
    QFile file(TracePath(t));
    if (qEnvironmentVariableIsSet("POLKA_WRITE_RACE_TRACES")) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
        QTextStream(&file) << now.join('\n') << '\n';
        GTEST_SKIP() << "written " << file.fileName().toStdString();
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << file.fileName().toStdString();
    const QStringList kept = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < std::min(kept.size(), now.size()); ++i)
        ASSERT_EQ(now[i].toStdString(), kept[i].toStdString()) << "first difference at line " << i;
    EXPECT_EQ(now.size(), kept.size());
}

INSTANTIATE_TEST_SUITE_P(Races, GoldenTrace, ::testing::ValuesIn(kTraces),
                         [](const auto& info) {
                             QString name = QString::fromLatin1(info.param.file);
                             name.remove(".txt").remove("trace_");
                             return name.toStdString();
                         });

}  // namespace
}  // namespace polka::testing
