// The committed skin is what the generator draws, byte for byte, and what the
// program embeds.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "skin_files.h"

namespace {

TEST(SkinRegenerate, GeneratorDrawsExactlyTheCommittedFiles) {
  QTemporaryDir out;
  ASSERT_TRUE(out.isValid());
  QProcess gen;
  gen.start(QStringLiteral(SKIN_GENERATOR), {out.path()});
  ASSERT_TRUE(gen.waitForFinished(120000));
  ASSERT_EQ(gen.exitCode(), 0) << gen.readAllStandardError().toStdString();
  // Exactly the twelve files: nothing missing, nothing extra.
  EXPECT_EQ(QDir(out.path()).entryList(QDir::Files).size(), 12);
  for (const char* name : skin_files::kAll) {
    SCOPED_TRACE(name);
    QFile fresh(out.filePath(QString::fromLatin1(name)));
    ASSERT_TRUE(fresh.open(QIODevice::ReadOnly));
    const QByteArray committed = skin_files::Bytes(name);
    ASSERT_FALSE(committed.isEmpty());
    EXPECT_TRUE(fresh.readAll() == committed) << "regenerate with the skin-regenerate target";
  }
}

TEST(SkinRegenerate, ProgramEmbedsTheCommittedFiles) {
  for (const char* name : skin_files::kAll) {
    SCOPED_TRACE(name);
    QFile embedded(QStringLiteral(":/skin/") + QString::fromLatin1(name));
    ASSERT_TRUE(embedded.open(QIODevice::ReadOnly));
    EXPECT_TRUE(embedded.readAll() == skin_files::Bytes(name));
  }
}

}  // namespace
