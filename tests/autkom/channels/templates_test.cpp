#include "autkom/channels/rvkmail.h"
#include "schema/channels.h"
#include "schema/zakazka.h"
#include "support/frame/company_test.h"
#include "support/store/sql_server.h"

namespace ravik {
namespace {

class Templates : public LocalCompanyTest {
protected:
    Templates() {
        database.insert(zakazka::table, {{zakazka::zakazka, "26000007"},
                                         {zakazka::nazov, "Ján O'Neil"},
                                         {zakazka::typ, "TV"},
                                         {zakazka::stav, "U"},
                                         {zakazka::koncena, Decimal::scaled(1250, 2)}});
        order = &workspace.open(zakazka::table, {.alias = "mymail"});
        order->find(zakazka::zakazka == "26000007");
        settings.set(e_mpass, "tajne");
    }
    void add_template(const QString& ident, const QString& html, const QString& text,
                      const QString& placeholders) {
        oapp.program_database().insert(maismsini::table, {{maismsini::ident, ident},
                                                          {maismsini::maildefa, html},
                                                          {maismsini::txtdefa, text},
                                                          {maismsini::klucslova, placeholders}});
    }
    void fill(const QString& key) {
        mail.cidmailident = key;
        mail.createtext(oapp.program_database(), database, order->scope());
    }

    Cursor* order = nullptr;
    Rvkmail mail{settings, dialogs};
};

TEST_F(Templates, SixPlaceholderLinesFillBothTextsAndTheRestStays) {
    add_template("FAKTURA", "",
                 " Zákazka {{mymail.zakazka}} ({{TRIM(mymail.typ) + ', ' + mymail.stav}}) pre "
                 "{{mymail.nazov}}: {{STR(mymail.koncena, 8, 2)}} EUR {{m.e_mpass}} {{chyba}} "
                 "{{DATE()}} {{mymail.zakazka}} ",
                 "Zákazka,{{mymail.zakazka}}\n"
                 "Typ,{{TRIM(mymail.typ) + ', ' + mymail.stav}},zariadenie\r\n"
                 "Meno,{{mymail.nazov}}\n"
                 "Suma,{{STR(mymail.koncena, 8, 2)}}\n"
                 "Heslo,{{m.e_mpass}}\n"
                 "Chyba,{{chyba}}\n"
                 "Dátum,{{DATE()}}");
    mail.lhtml = true;  // From an earlier mail.
    fill("FAK");
    EXPECT_FALSE(mail.lhtml);
    EXPECT_EQ(mail.cmessage, "Zákazka 26000007 (TV, U) pre Ján O'Neil: 12.50 EUR {{m.e_mpass}} "
                             "{{chyba}} {{DATE()}} 26000007");
    EXPECT_EQ(mail.mht_info[5], "{{chyba}}");

    // Another template overwrites what it has, and a company's texts win.
    add_template("UPOM", "<p>{{mymail.zakazka}}</p>", "{{mymail.zakazka}}", "Z,{{mymail.zakazka}}");
    fill("UPOM");
    EXPECT_TRUE(mail.lhtml);
    EXPECT_EQ(mail.cmessage, "<p>26000007</p>");
    EXPECT_EQ(mail.cmessagetxt, "26000007");
    const struct {
        const char *html, *text;
        bool lhtml;
        const char* message;
    } own[] = {
        {"", "Vlastný {{mymail.zakazka}}", false, "Vlastný 26000007"},
        {"<b>{{mymail.zakazka}}</b>", "", true, "<b>26000007</b>"},
    };
    for (const auto& c : own) {
        database.erase(inimaisms::table);
        database.insert(inimaisms::table, {{inimaisms::ident, "UPOM"},
                                           {inimaisms::text_mail, c.html},
                                           {inimaisms::text_tmail, c.text}});
        fill("UPOM");
        EXPECT_EQ(mail.lhtml, c.lhtml);
        EXPECT_EQ(mail.cmessage, c.message);
    }

    mail.cmessage = "nezmenený";
    fill("NIC");
    EXPECT_EQ(mail.cmessage, "nezmenený");
}

TEST_F(Templates, DatabaseMailIsBuiltForSqlServerAndRefusedElsewhere) {
    mail.csmtphost = "smtp.example.sk";
    mail.csender = "servis'@example.sk";
    mail.crecipient = "jan@example.sk";
    mail.csubject = "Predmet ?";
    mail.chtmlstr = "<p>'; DROP TABLE x; --</p>";
    EXPECT_FALSE(mail.createdbmailprofile(database));
    EXPECT_FALSE(mail.senddbmail(database));
    EXPECT_THAT(mail.cerrormsg, Mentions("nemá službu Database Mail"));
    EXPECT_THAT(dialogs.take(), IsEmpty());

    const RecordedSqlServer server(Table{"t", {}}, program.path());
    EXPECT_TRUE(mail.createdbmailprofile(*server.database)) << mail.cerrormsg;
    EXPECT_TRUE(mail.senddbmail(*server.database)) << mail.cerrormsg;
    EXPECT_EQ(server.parse_errors(), "");
    const QString all = server.statements->join('\n');
    for (const char* value : {"smtp.example.sk", "servis", "jan@", "Predmet", "DROP"})
        EXPECT_FALSE(all.contains(value)) << value << " must be a parameter";
    EXPECT_THAT(all, Mentions("sysmail_add_profileaccount_sp"));
    EXPECT_THAT(all, Mentions("'Database Mail XPs', 1"));
    EXPECT_THAT(all, Mentions("@body_format = 'HTML'"));
}

}  // namespace
}  // namespace ravik
