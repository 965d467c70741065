/*
 * Prints receipts through the fiscal drivers and compares the bytes that reach the scripted
 * device, one layout rule to a test. A test gives a driver the receipt's lines, sets the totals by
 * rate in `in`, calls tlacfis and reads device->heard. The totals are put in by hand, chosen so
 * that together they make the sum of the receipt. Settings are changed before the driver that
 * should follow them is built. Literals are cut after \xbe or \x1b where a hex digit follows,
 * since a C++ hex escape takes in all the hex digits behind it.
 */
#include "fiscal_fixture.h"
#include "schema/partner.h"

#include <gmock/gmock.h>

namespace ravik {
namespace {

using Layouts = FiscalModules;

/// A receipt of 6.00 at the standard rate and 4.00 at the reduced one, less a discount of 1.00.
Skv discounted(Varos& d) {
    // The totals already carry the discount: 6.00 less 10% is 5.40, as 4.50 and 0.90, and 4.00
    // less 10% is 3.60, as 3.27 and 0.33. The fee of the last line is not in them; a test that
    // prints it sets n_cena0 itself.
    d.in.n_cena2 = 4.5_d;
    d.in.n_dan2 = 0.9_d;
    d.in.n_cena1 = 3.27_d;
    d.in.n_dan1 = 0.33_d;
    d.in.n_zlavaperc = 10;
    d.in.n_zlavasdph = 1;
    // The fee has zakazzlavy set and takes no share, so the 1.00 is split over 6.00 and 4.00
    // alone, as 0.60 and 0.40.
    return {{.druh = "Práca", .mnozstvo = 1, .cenasdph = 6, .celkomsdph = 6, .dan = 20},
            {.druh = "Kniha", .mnozstvo = 1, .cenasdph = 4, .celkomsdph = 4, .dan = 10},
            {.druh = "Poplatok",
             .mnozstvo = 1,
             .cenasdph = 1,
             .celkomsdph = 1,
             .dan = 0,
             .zakazzlavy = true}};
}

TEST_F(Layouts, ADocumentDiscountIsSplitOverTheRatesOfTheLinesThatTakeIt) {
    auto d = driver<Ft4000>(row("VAR4000"));
    // discounted writes into the driver's totals and returns the lines, so the driver has to exist
    // before its lines do.
    d->set_skv(discounted(*d));
    // The untaxed fee brings the total to 5.40 + 3.60 + 1.00 = 10.00, against 11.00 before the
    // discount.
    d->in.n_cena0 = 1;
    ASSERT_TRUE(d->tlacfis());
    // The mark before the B tells the rate: 5 for the share at 20%, 4 for the one at 10%. The text
    // is matched as one run from the sum before the discount to the total, so nothing else may be
    // printed between them.
    EXPECT_TRUE(device->heard.contains("Celkom za doklad bez z\xbe"
                                       "avy:    11.00 EUR\r\n"
                                       "Z\xbe"
                                       "ava : 10%            \x1b"
                                       "5B     0.60 EUR\r\n"
                                       "Z\xbe"
                                       "ava : 10%            \x1b"
                                       "4B     0.40 EUR\r\n"
                                       "\x1bk                10.00 EUR\r\n"))
        << device->heard.toStdString();

    // With ldph off the rates are not told apart: the whole 1.00 goes on one line with the mark 6,
    // directly before the total.
    settings.set(ldph, false);
    auto payer = driver<Ft4000>(row("VAR4000"));
    payer->set_skv(discounted(*payer));
    payer->in.n_cena0 = 1;
    ASSERT_TRUE(payer->tlacfis());
    EXPECT_TRUE(device->heard.contains("10%            \x1b"
                                       "6B     1.00 EUR\r\n\x1bk"));

    // Nothing takes a share: nothing is sent.
    settings.set(ldph, true);
    auto none = driver<Fmvaros3000>(row("FM3000"));
    Skv lines = discounted(*none);
    for (ReceiptLine& line : lines)
        line.zakazzlavy = true;
    // The flag is now on all three lines, while n_zlavasdph still asks for 1.00 to be shared out.
    // tlacfis has to give up before its first byte, not after part of a receipt has gone out.
    none->set_skv(lines);
    EXPECT_FALSE(none->tlacfis());
    // Two receipts were printed earlier in this test, so this holds only if a new driver begins
    // with a device that has heard nothing.
    EXPECT_EQ(device->heard, "");
}

TEST_F(Layouts, TheSharesOfADiscountMakeTheDiscountToTheCent) {
    // 3.00 at the standard rate and 5.00 at the reduced one: the shares of 1.00 are 0.375 and
    // 0.625, and rounded each alone they would make 1.01.
    const Skv skv = {{.druh = "Práca", .mnozstvo = 1, .cenasdph = 3, .celkomsdph = 3, .dan = 20},
                     {.druh = "Kniha", .mnozstvo = 1, .cenasdph = 5, .celkomsdph = 5, .dan = 10}};
    // Inside this test the name hides the function above, whose totals belong to other lines.
    // These make 2.70 + 4.30 = 7.00, which is 8.00 less the discount of 1.00.
    const auto discounted = [](Varos& d) {
        d.in.n_cena2 = 2.25_d;
        d.in.n_dan2 = 0.45_d;
        d.in.n_cena1 = 3.95_d;
        d.in.n_dan1 = 0.35_d;
        d.in.n_zlavaperc = 12.5_d;
        d.in.n_zlavasdph = 1;
    };
    auto ft = driver<Ft4000>(row("VAR4000"), skv);
    discounted(*ft);
    ASSERT_TRUE(ft->tlacfis());
    // 1.00 × 3/8 = 0.375 goes out as 0.38, and the other rate gets what is left, 1.00 - 0.38 =
    // 0.62, instead of its own rounding to 0.63. The percentage is rounded to a whole number for
    // the text, 12.5 to 13.
    EXPECT_TRUE(device->heard.contains("\x1b"
                                       "5B     0.38 EUR\r\n"
                                       "Z\xbe"
                                       "ava : 13%            \x1b"
                                       "4B     0.62 EUR\r\n"))
        << device->heard.toStdString();

    auto fm = driver<Fmvaros3000>(row("FM3000"), skv);
    discounted(*fm);
    ASSERT_TRUE(fm->tlacfis());
    // This layout puts no currency behind the share, so the line break must follow the last digit
    // at once. The two shares are looked for separately, which leaves the text between them open.
    EXPECT_TRUE(device->heard.contains("\x1b"
                                       "5B     0.38\r\n"))
        << device->heard.toStdString();
    EXPECT_TRUE(device->heard.contains("\x1b"
                                       "4B     0.62\r\n"))
        << device->heard.toStdString();
}

TEST_F(Layouts, AQuantityKeepsTheDecimalsThatItHasBeyondTheRegistersSetting) {
    const Skv skv = {{.druh = "Práca",
                      .mnozstvo = 0.5_d,
                      .mer_jed = "h",
                      .cenasdph = 30,
                      .celkomsdph = 15,
                      .dan = 20},
                     {.druh = "Kábel",
                      .mnozstvo = 1.25_d,
                      .mer_jed = "m",
                      .cenasdph = 4,
                      .celkomsdph = 5,
                      .dan = 20}};
    for (const char* typfm : {"FM3000", "VAR4000"}) {
        // pocdesm 0 asks for whole quantities, but 0.5 h at 30.00 would then no longer explain the
        // amount of 15.00 beside it.
        const Record kasa = row(typfm, {{s_kasy::pocdesm, 0}});
        // Both drivers are held through their base, so one loop body checks the two layouts.
        std::unique_ptr<Varos> d;
        if (QString(typfm) == "FM3000")
            d = driver<Fmvaros3000>(kasa, skv);
        else
            d = driver<Ft4000>(kasa, skv);
        // 16.67 and 3.33 make 20.00, the sum of the lines' 15.00 and 5.00.
        d->in.n_cena2 = 16.67_d;
        d->in.n_dan2 = 3.33_d;
        ASSERT_TRUE(d->tlacfis()) << typfm;
        // The blanks on both sides pin the quantity down: neither a rounded 1 nor a padded 0.50
        // would match.
        EXPECT_TRUE(device->heard.contains(" 0.5 \x1b"
                                           "2    15.00"))
            << typfm << device->heard.toStdString();
        EXPECT_TRUE(device->heard.contains(" 1.25 \x1b"
                                           "2     5.00"))
            << typfm << device->heard.toStdString();
    }
}

TEST_F(Layouts, TheFm3000UnderlinesOnlyTheLastLineOfTheDiscount) {
    // The basic and the zero rate take shares; the reduced rate has none.
    const Skv skv = {{.druh = "Práca", .mnozstvo = 1, .cenasdph = 6, .celkomsdph = 6, .dan = 20},
                     {.druh = "Kniha", .mnozstvo = 1, .cenasdph = 4, .celkomsdph = 4, .dan = 0}};
    auto d = driver<Fmvaros3000>(row("FM3000"), skv);
    // 5.40 at 20% and 3.60 without tax are what 6.00 and 4.00 leave after 10%. The totals of the
    // reduced rate are not set, as no line has it.
    d->in.n_cena2 = 4.5_d;
    d->in.n_dan2 = 0.9_d;
    d->in.n_cena0 = 3.6_d;
    d->in.n_zlavaperc = 10;
    d->in.n_zlavasdph = 1;
    ASSERT_TRUE(d->tlacfis());
    // These bytes switch underlining on; with \x01 in place of \x81 they switch it off, as the
    // next test shows.
    const QByteArray on = "\x1b"
                          "F\x1b!\x81\x03";
    const QByteArray sent = device->heard;
    // Items can be underlined with the same bytes, so the count covers just the stretch from the
    // discount's heading to the \x1bk of the total.
    const qsizetype block = sent.indexOf("Celkom za doklad bez");
    // indexOf gives -1 when the heading is missing, and the slice below would then start in the
    // wrong place.
    ASSERT_GE(block, 0) << sent.toStdString();
    const QByteArray discount = sent.mid(block, sent.indexOf("\x1bk", block) - block);
    EXPECT_EQ(discount.count(on), 1) << discount.toStdString();
    // The zero rate comes last here, so its line must follow `on` without a gap. Tying the
    // underline to one fixed rate would lose it whenever that rate has no share.
    EXPECT_TRUE(discount.contains(on + "Poskytnut\xe1 z\xbe"
                                       "ava :     10% \x1b"
                                       "6B     0.40"))
        << discount.toStdString();
}

TEST_F(Layouts, TheFm3000AlignsItsAmountsRightAndUnderlinesItsLastItem) {
    Skv skv = {{.sklcis = "123",
                .druh = "Kábel",
                .mnozstvo = 2,
                .mer_jed = "ks",
                .cenasdph = 1.5_d,
                .celkomsdph = 3,
                .dan = 20},
               {.sklcis = "9",
                .druh = "Kniha",
                .mnozstvo = 1,
                .mer_jed = "ks",
                .cenasdph = 5,
                .celkomsdph = 5,
                .dan = 10}};
    // Two decimals in pocdesm turn the quantities into 2.00 and 1.00, while the unit prices keep
    // three, as in 1.500.
    auto d = driver<Fmvaros3000>(
        row("FM3000", {{s_kasy::typuct, 2}, {s_kasy::pocdesm, 2}, {s_kasy::logo1, "Servis"}}), skv);
    d->in.n_cena2 = 2.5_d;
    d->in.n_dan2 = 0.5_d;
    d->in.n_cena1 = 4.55_d;
    d->in.n_dan1 = 0.45_d;
    ASSERT_TRUE(d->tlacfis());
    const QByteArray underline = "\x1b"
                                 "F\x1b!\x81\x03";
    // The line break belongs to this constant. That is why the last item ends in a bare \r before
    // it: the underline goes off before the line feed.
    const QByteArray normal = "\x1b"
                              "F\x1b!\x01\x03\r\n";
    // Each item takes two lines, the name with the unit price, then the number, quantity and
    // amount. Of the last item just the second line is underlined.
    const QByteArray expected =
        "\n\x1b"
        "b" +
        normal + "Servis\n\r\n\r\n" +
        "\x1b!\x81N\xe1zov/kod          /Mn.    /DPH  JC/Cena\x1b!\x01\r\n" +
        "K\xe1"
        "bel                              1.500\r\n" +
        "    123            2.00 ks \x1b"
        "2     3.00\r\n" +
        "Kniha                              5.000\r\n" + underline +
        "    9              1.00 ks \x1b"
        "1     5.00\r" +
        normal + "\x1bk                 8.00 EUR\r\n";
    const QByteArray sent = device->heard;
    // The comparison starts at the header and runs for the length of `expected`; what is sent
    // before and after it stays open.
    EXPECT_EQ(sent.mid(sent.indexOf("\n\x1b"
                                    "b"),
                       expected.size()),
              expected);

    // Asked for, the bases and taxes of the rates stand before the total, the last underlined.
    d->rozpis_dph = true;
    d->tm_zahus = false;
    ASSERT_TRUE(d->tlacfis());
    // 2.50 + 0.50 and 4.55 + 0.45 make the 8.00 of the total. The higher rate stands first.
    EXPECT_TRUE(device->heard.contains("  bez DPH 20%      2.50  DPH 20%    0.50\r\n"
                                       "  bez DPH 10%      4.55  DPH 10%    0.45\r\n" +
                                       QByteArray(40, '-') + "\r\n\x1bk "))
        << device->heard.toStdString();
}

TEST_F(Layouts, TheFm2000sPageTableIsRuledNarrowerWhereTheDiscountIsLaidOutBesideIt) {
    settings.set(r_prfm, "EPSON");
    settings.set(s_zltl, true);
    const Skv skv = {{.druh = "Žehlička", .mnozstvo = 1, .cena = 10, .cenasdph = 12, .dan = 20}};
    // The narrow table needs both conditions, s_zls at 4 or 7 and s_zltl on. The last two cases
    // each take one of them away.
    const struct {
        int zls;
        bool zltl;
        bool narrow;
    } cases[] = {{4, true, true}, {7, true, true}, {3, true, false}, {4, false, false}};
    for (const auto& [zls, zltl, narrow] : cases) {
        settings.set(s_zls, zls);
        settings.set(s_zltl, zltl);
        auto d = driver<Fmvaros2000>(row("FM2000"), skv);
        d->in.n_cena2 = 10;
        d->in.n_dan2 = 2;
        ASSERT_TRUE(d->tlacfis()) << zls;
        // The leading line break matters: the end of a rule of 120 looks just like a rule of 114,
        // so without it the narrow rule would be found inside the wide one.
        const QByteArray narrow_rule = "\r\n" + fm::rule_line(114) + "\r\n";
        const QByteArray wide_rule = fm::rule_line(120) + "\r\n";
        // A table has two rules, and the width that was not chosen must not occur at all, so a
        // table that mixes the widths fails.
        EXPECT_EQ(device->heard.count(narrow_rule), narrow ? 2 : 0) << zls << ' ' << zltl;
        EXPECT_EQ(device->heard.count(wide_rule), narrow ? 0 : 2) << zls << ' ' << zltl;
        EXPECT_EQ(device->heard.contains(narrow_rule + "\x1bM\x12"), narrow) << zls;
        // The counts are exact, so nothing of this case may be left for the next one.
        device->heard.clear();
    }
}

TEST_F(Layouts, TheEpsonFrameStandsTheCustomerBesideTheSupplier) {
    settings.set(f_nazov, "Servis s.r.o.");
    settings.set(f_ico, "12345678");
    Record kasa = row("FM3000", {{s_kasy::prfm, "EPSON"}, {s_kasy::typuct, 1}});
    // The driver is built by hand here, with a partner. It takes over the port, so the address is
    // kept and the device attached first; after std::move `owned` is empty.
    auto owned = std::make_unique<ScriptedPort>(clock);
    port = owned.get();
    device.emplace(*port);
    Fmvaros3000 d({.context = context,
                   .kasa = kasa,
                   .partner = Record{{partner::partner, "0001"},
                                     {partner::nazov, "Novák\x1b"
                                                      "d s.r.o."},
                                     {partner::ico, "87654321"}},
                   .skv = {{.druh = "Práca",
                            .mnozstvo = 1,
                            .cena = 10,
                            .cenasdph = 12,
                            .celkomsdph = 12,
                            .dan = 20}}},
                  std::move(owned));
    d.in.n_cena2 = 10;
    d.in.n_dan2 = 2;
    ASSERT_TRUE(d.tlacfis());
    const QByteArray sent = device->heard;
    // Every divider of the frame stands in column 41, and no text of the customer is a command.
    const qsizetype frame = sent.indexOf(QByteArray(84, char(196)));
    ASSERT_GE(frame, 0);
    // 86 skips the 84 characters of the frame's top line and its \r\n. Splitting at \n leaves a \r
    // at the end of each row, which the expected rows therefore carry.
    const QList<QByteArray> rows = sent.mid(frame + 86).split('\n').mid(0, 8);
    for (const QByteArray& row : rows)
        EXPECT_EQ(row.indexOf(char(179)), 40) << row.toStdString();
    EXPECT_EQ(rows[0],
              " Dod\xe1vate\xbe :      I\xc8O  12345678         \xb3  Odberate\xbe : (0001)   "
              "I\xc8O 87654321\r");
    // The name was given with an \x1b before the d. It arrives as a blank, so the printer cannot
    // take the d for a command.
    EXPECT_EQ(rows[4].mid(40), "\xb3  Nov\xe1k d s.r.o.\r");
    // The page length comes first, and the pitch of the header and of the items.
    EXPECT_TRUE(sent.contains("\x1b"
                              "F\x1b"
                              "C\x48\x03\x1b"
                              "b\x1b"
                              "F\x1bM\x12\x03"));
    EXPECT_TRUE(sent.contains("\x1b"
                              "F\x1bP\x0f\x03Predmet dod\xe1vky"));
    // The amount behind the rate's mark 2 includes the tax: 10.00 plus 20% is 12.00.
    EXPECT_TRUE(sent.contains(" 1.000       10.000     12.00     10.00 \x1b"
                              "2       12.00\r\n"));
    // The form feed \x0c ejects the page and has to come before the \x1be that closes the receipt.
    EXPECT_TRUE(sent.contains("\x1b"
                              "F\x0c\x03\x1b"
                              "e\r"));
}

}  // namespace
}  // namespace ravik

namespace ravik {
namespace {

TEST_F(Layouts, TheFt4000DescribesItsItemsByTheRegistersChoiceOfFields) {
    // polia_tl chooses the fields and their order. Left empty it gives the name alone, with no
    // blank before it. A field may come out more than once: "13" prints the name twice and "2O"
    // the number 77 twice.
    const std::tuple<const char*, QByteArray> rules[] = {
        {"", "K\xe1"
             "bel"},
        {"2O", " 77 77 K\xe1"
               "bel"},
        {"13", " K\xe1"
               "belK\xe1"
               "bel"},
        {"3T", " K\xe1"
               "bel 2 m"},
    };
    for (const auto& [rule, description] : rules) {
        auto d = driver<Ft4000>(row("VAR4000", {{s_kasy::typuct, 2}, {s_kasy::polia_tl, rule}}),
                                {{.druh = "Kábel",
                                  .dopl_text = "2 m",
                                  .mnozstvo = 1,
                                  .mer_jed = "ks",
                                  .cenasdph = 3,
                                  .celkomsdph = 3,
                                  .dan = 20,
                                  .objcis = "77"}});
        d->in.n_cena2 = 2.5_d;
        d->in.n_dan2 = 0.5_d;
        ASSERT_TRUE(d->tlacfis()) << rule;
        // The description is padded to 40 columns. It is counted in bytes, one to a letter, so
        // "Kábel" gets 35 blanks and " 77 77 Kábel" gets 28.
        const QByteArray line = description + QByteArray(40 - description.size(), ' ') + "\r\n";
        // The dashes of the header's rule are part of the match, so the description must be the
        // first thing under it.
        EXPECT_TRUE(device->heard.contains("----\r\n" + line + "3.00        1.000 ks \x1b"))
            << rule << " " << device->heard.toStdString();
    }
}

}  // namespace
}  // namespace ravik

namespace ravik {
namespace {

TEST_F(Layouts, TheCashDesksSettingsAddEanLinesDiscountNotesPackagingAndWeight) {
    settings.set(s_eantl, true);
    settings.set(s_zltl, true);
    settings.set(s_eob, true);
    settings.set(s_cob, "V");
    settings.set(s_vahtl, true);
    // The apples cost 2.22 less 10%, that is 2.00, and 1.5 kg of them 3.00. The bottle is taken
    // back, with a quantity of -1 and an amount of -0.10.
    auto d = driver<Ft4000>(row("VAR4000", {{s_kasy::typuct, 2}}), {{.druh = "Jablká",
                                                                     .mnozstvo = 1.5_d,
                                                                     .mer_jed = "kg",
                                                                     .cenasdph = 2,
                                                                     .stcenadph = 2.22_d,
                                                                     .p_zl = 10,
                                                                     .celkomsdph = 3,
                                                                     .dan = 10,
                                                                     .jkpov = "8590001"},
                                                                    {.druh = "Fľaša",
                                                                     .mnozstvo = -1,
                                                                     .mer_jed = "ks",
                                                                     .cenasdph = 0.1_d,
                                                                     .celkomsdph = -0.1_d,
                                                                     .dan = 20,
                                                                     .skupina = "VO"}});
    // The totals follow the signs of the lines: 2.73 + 0.27 = 3.00 for the apples and -0.08 - 0.02
    // = -0.10 for the bottle.
    d->in.n_cena1 = 2.73_d;
    d->in.n_dan1 = 0.27_d;
    d->in.n_cena2 = -0.08_d;
    d->in.n_dan2 = -0.02_d;
    ASSERT_TRUE(d->tlacfis());
    const QByteArray sent = device->heard;
    // One item now spans four lines in a fixed order: the name padded to 40, the EAN from jkpov,
    // the amounts, and the note with the price before the discount.
    EXPECT_TRUE(sent.contains("Jablk\xe1" + QByteArray(34, ' ') +
                              "\r\n8590001   \r\n2.00        1.500 kg \x1b"
                              "1     3.00\r\n(z\xbe"
                              "ava 10% z ceny 2.22/kg)              \r\n"))
        << sent.toStdString();
    // A returned line at 20% has the mark 5 where a sold one has 2. The A is expected for the
    // bottle, whose group is VO while s_cob is V.
    EXPECT_TRUE(sent.contains("ks \x1b"
                              "5 A   -0.10"));
    // The weight adds up just the line sold by kg; the bottle is counted in pieces and adds
    // nothing to the 1.50.
    EXPECT_TRUE(sent.contains(fm::rule_line() + "\r\nVaha kg. celkom:                 1.50 kg\r\n" +
                              fm::rule_line() + "\r\n\r\nDatum vyroby pri volne balenych"));
}

}  // namespace
}  // namespace ravik
