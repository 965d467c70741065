#include "forms/ui/order_forms.h"
#include "support/frame/company_test.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace ravik {
namespace {

/// A desktop whose opener keeps what it was handed: the file's permissions, then its text.
class PageViewer : public LocalCompanyTest {
protected:
    PageViewer() : path_before(qgetenv("PATH")) {
        QFile opener(bin.filePath("xdg-open"));
        opener.open(QIODevice::WriteOnly);
        opener.write("#!/bin/sh\nstat -c %a \"$1\" > \"$0.tmp\"\ncat \"$1\" >> \"$0.tmp\"\n"
                     "mv \"$0.tmp\" \"$0.seen\"\n");
        opener.close();
        opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", bin.path().toUtf8() + ':' + path_before);
        register_service_lists(registry);
    }
    ~PageViewer() override { qputenv("PATH", path_before); }

    QTemporaryDir bin;
    QByteArray path_before;
    FormRegistry registry;
};

TEST_F(PageViewer, APageGoesToTheBrowserAsAFileThatOnlyItsUserMayRead) {
    // Whatever the page holds reaches the browser as the file's text, never as a command.
    const QString page = "<html><body>Zväčšiť mapu; $(touch gone)</body></html>";
    EXPECT_EQ(registry.open("e_htmbrow", context, {Value(page)}), Value(true));
    QFile seen(bin.filePath("xdg-open.seen"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.exists(); }, 5000));
    ASSERT_TRUE(seen.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(seen.readAll()), "600\n" + page);
    EXPECT_FALSE(QFile::exists(bin.filePath("gone")));
    EXPECT_THAT(dialogs.take(), IsEmpty());

    // An address that is not of the web opens nothing.
    EXPECT_EQ(registry.open("e_htmbrow", context, {Value("file:///etc/passwd")}), Value(false));
    EXPECT_THAT(dialogs.take(), ElementsAre("Stránku sa nepodarilo otvoriť v prehliadači."));
}

}  // namespace
}  // namespace ravik
