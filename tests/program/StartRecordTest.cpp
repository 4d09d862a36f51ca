/*
 * Calls startRecord without a path, with a path that can be created and with one that cannot, and
 * checks the record, the failed flag and the error box. The watcher is made before the call,
 * because a modal box holds startRecord until the watcher's timer accepts it.
 */
#include "ErrorBoxWatcher.h"
#include "StartRecord.h"
#include "TrafficRecord.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(StartRecord, WithoutAFileKeepsNoRecordAndSaysNothing)
{
    ErrorBoxWatcher watcher;
    const StartedRecord started = startRecord({});
    EXPECT_EQ(started.record, nullptr);
    EXPECT_FALSE(started.failed);
    EXPECT_EQ(watcher.shown, 0);
}

TEST(StartRecord, OpensTheFileNamedWithAnyCharacters)
{
    QTemporaryDir folder;
    // Blanks, diacritics and markup characters must reach the file system unchanged, since the
    // file is then looked for under the same name.
    const QString path = folder.filePath(QStringLiteral("záznam <b>č. 1 & 2.csv"));
    ErrorBoxWatcher watcher;
    const StartedRecord started = startRecord(path);
    ASSERT_NE(started.record, nullptr) << watcher.text.toStdString();
    EXPECT_TRUE(started.record->isRecording());
    EXPECT_TRUE(QFile::exists(path));
}

TEST(StartRecord, FileThatCannotBeOpenedIsExplainedOnStandardErrorAndInTheErrorBox)
{
    QTemporaryDir folder;
    // The folder is not created first, so opening fails with "No such file or directory".
    const QString path = folder.filePath(QStringLiteral("chybí/<i>záznam</i>.csv"));
    ErrorBoxWatcher watcher;
    testing::internal::CaptureStderr();
    const StartedRecord started = startRecord(path);
    const std::string error = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(started.failed);
    EXPECT_EQ(started.record, nullptr);
    const QString expected =
        QStringLiteral("Cannot open the record file \"%1\": No such file or directory").arg(path);
    // Qt's offscreen platform may add warnings of its own after the line.
    const std::string line = "morv2744-test: " + expected.toStdString() + "\n";
    // If the output is shorter than the line, substr returns what there is and the comparison
    // fails.
    EXPECT_EQ(error.substr(0, line.size()), line);
    EXPECT_EQ(watcher.shown, 1);
    EXPECT_EQ(watcher.text.toStdString(), expected.toStdString());
    EXPECT_EQ(watcher.format, Qt::PlainText) << "the file's name is not taken for markup";
    EXPECT_EQ(watcher.title, QStringLiteral("morv2744-test"));
}

} // namespace
