/*
 * Checks an in-memory table through its dataset behaviour: navigation, editing, searching,
 * bookmarks, ordering, filtering and events. Most tests share a fixture that opens a table with
 * three articles, then compare the record order as a string of codes. Writes follow one path:
 * Append, Insert or Edit opens a buffer, fields are set, and Post stores it or Cancel drops it. A
 * last test builds its own table to check ordering on several fields.
 */
#include "EDatabaseError.h"
#include "TVirtualTable.h"
#include "Variants.h"

#include <gtest/gtest.h>

namespace {

// Articles: codice, descrizione, prezzo, data.
class VirtualTable : public ::testing::Test {
protected:
    // Runs before each test on a new fixture, so changes do not carry over. The records arrive as
    // B, A, C on purpose: that order differs from the order by code, by description and by price,
    // so a sort cannot pass unnoticed.
    void SetUp() override
    {
        t.set_Name(QStringLiteral("articoli"));
        t.FieldDefs().Add(QStringLiteral("codice"), ftString, 10);
        t.FieldDefs().Add(QStringLiteral("descrizione"), ftString, 40);
        t.FieldDefs().Add(QStringLiteral("prezzo"), ftFloat);
        t.FieldDefs().Add(QStringLiteral("data"), ftDate);
        t.Open();
        add("B", "bullone", 2.5, QDate(2024, 1, 2));
        add("A", "Anello", 10, QDate(2024, 3, 1));
        add("C", "chiodo", 0.25, QDate(2023, 12, 31));
    }
    // Leaves the added record current. Texts are read as UTF-8, which the accented description in
    // the index test needs.
    void add(const char* codice, const char* descrizione, double prezzo, QDate data)
    {
        t.Append();
        t.FieldByName(QStringLiteral("codice"))->set_AsString(QString::fromUtf8(codice));
        t.FieldByName(QStringLiteral("descrizione"))->set_AsString(QString::fromUtf8(descrizione));
        t.FieldByName(QStringLiteral("prezzo"))->set_AsFloat(prezzo);
        t.FieldByName(QStringLiteral("data"))->set_AsDate(data);
        t.Post();
    }
    // Joins the codes in walking order, so index and filter both show in the result. It returns to
    // the record it started from, which lets tests check the current record after calling it; the
    // bookmark is tested first because going to an invalid one throws.
    QString codes()
    {
        QString out;
        const TBookmark here = t.GetBookmark();
        for (t.First(); !t.Eof(); t.Next())
            out += t.FieldByName(QStringLiteral("codice"))->AsString();
        if (t.BookmarkValid(here))
            t.GotoBookmark(here);
        return out;
    }
    TVirtualTable t;
};

} // namespace

TEST_F(VirtualTable, AppendKeepsArrivalOrderAndFieldsConvert)
{
    EXPECT_EQ(t.RecordCount(), 3);
    EXPECT_EQ(codes(), QStringLiteral("BAC"));
    t.First();
    TField* prezzo = t.FieldByName(QStringLiteral("PREZZO"));
    EXPECT_EQ(prezzo->AsString(), QStringLiteral("2,5"));
    // 2.5 becomes 3, so a half is not rounded to the even neighbour, which would be 2.
    EXPECT_EQ(prezzo->AsInteger(), 3) << "rounded, as the platform does";
    EXPECT_EQ(t.FieldByName(QStringLiteral("data"))->AsString(), QStringLiteral("02/01/2024"));
    // FindField answers null for an unknown name, while FieldByName throws.
    EXPECT_EQ(t.FindField(QStringLiteral("manca")), nullptr);
    EXPECT_THROW(t.FieldByName(QStringLiteral("manca")), EDatabaseError);
}

TEST_F(VirtualTable, NavigationFlags)
{
    // First sets Bof at once, and Last sets Eof while still on record 3; neither flag needs a
    // failed move.
    t.First();
    EXPECT_TRUE(t.Bof());
    EXPECT_FALSE(t.Eof());
    EXPECT_EQ(t.RecNo(), 1);
    t.Prior();
    EXPECT_TRUE(t.Bof());
    t.Last();
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(t.RecNo(), 3);
    t.Next();
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(t.RecNo(), 3) << "Next past the end stays on the last record";
    // The result is the distance really moved: from record 3 only two steps back are possible, so
    // -5 gives -2.
    EXPECT_EQ(t.MoveBy(-5), -2);
    EXPECT_TRUE(t.Bof());
}

TEST_F(VirtualTable, InsertGoesBeforeTheCurrentRecordAndCancelDropsIt)
{
    // Makes A current, so X goes in between B and A.
    t.First();
    t.Next();
    t.Insert();
    EXPECT_EQ(t.State(), dsInsert);
    t.FieldByName(QStringLiteral("codice"))->set_AsString(QStringLiteral("X"));
    t.Post();
    EXPECT_EQ(codes(), QStringLiteral("BXAC"));
    // X is current after posting; the walk in codes() has put the position back.
    EXPECT_EQ(t.FieldByName(QStringLiteral("codice"))->AsString(), QStringLiteral("X"));
    t.Append();
    t.FieldByName(QStringLiteral("codice"))->set_AsString(QStringLiteral("Y"));
    t.Cancel();
    EXPECT_EQ(codes(), QStringLiteral("BXAC"));
}

TEST_F(VirtualTable, EditPostCancelAndOldValue)
{
    // The field pointer is taken once and used through cancel and post, since it reads whatever
    // the current record or buffer holds.
    t.First();
    t.Edit();
    TField* d = t.FieldByName(QStringLiteral("descrizione"));
    d->set_AsString(QStringLiteral("vite"));
    EXPECT_EQ(d->AsString(), QStringLiteral("vite"));
    // During an edit the stored value remains readable next to the new one.
    EXPECT_EQ(d->OldValue().toString(), QStringLiteral("bullone"));
    t.Cancel();
    EXPECT_EQ(d->AsString(), QStringLiteral("bullone"));
    t.Edit();
    d->set_AsString(QStringLiteral("vite"));
    t.Post();
    EXPECT_EQ(t.State(), dsBrowse);
    EXPECT_EQ(d->AsString(), QStringLiteral("vite"));
    EXPECT_THROW(d->set_AsString(QStringLiteral("no")), EDatabaseError) << "browse state";
    EXPECT_THROW(t.FieldByName(QStringLiteral("prezzo"))->set_AsString(QStringLiteral("abc")), vcl::Exception);
}

TEST_F(VirtualTable, DeleteWhileWalkingEndsAtEof)
{
    int deleted = 0;
    // Delete brings the next record under the cursor, so the loop calls Next only when it keeps a
    // record; otherwise one would be skipped. Here B goes, A at price 10 is stepped over, and C
    // goes. Deleting that last record must set Eof, or the loop would not end.
    for (t.First(); !t.Eof();) {
        if (t.FieldByName(QStringLiteral("prezzo"))->AsFloat() < 5) {
            t.Delete();
            ++deleted;
        } else {
            t.Next();
        }
    }
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(codes(), QStringLiteral("A"));
}

TEST_F(VirtualTable, LocateOptionsAndNotFound)
{
    // Starts from the last record, so a failed search that moved the cursor would show in RecNo.
    t.Last();
    EXPECT_FALSE(t.Locate(QStringLiteral("descrizione"), QStringLiteral("anello")));
    EXPECT_EQ(t.RecNo(), 3) << "not found: the record stays";
    EXPECT_TRUE(t.Locate(QStringLiteral("descrizione"), QStringLiteral("anello"), loCaseInsensitive));
    EXPECT_EQ(t.RecNo(), 2);
    // A partial key matches the start of the text but still minds case, as the refused "CHI"
    // shows.
    EXPECT_TRUE(t.Locate(QStringLiteral("descrizione"), QStringLiteral("chi"), loPartialKey));
    EXPECT_EQ(t.RecNo(), 3);
    EXPECT_FALSE(t.Locate(QStringLiteral("descrizione"), QStringLiteral("CHI"), loPartialKey));
    // Several fields are named with semicolons and matched by a list of values in the same order.
    // The search reaches record 1 from record 3, so it is not limited to what follows the cursor.
    EXPECT_TRUE(t.Locate(QStringLiteral("codice;prezzo"), QVariantList{QStringLiteral("B"), 2.5}));
    EXPECT_EQ(t.RecNo(), 1);
    EXPECT_FALSE(t.Locate(QStringLiteral("codice;prezzo"), QVariantList{QStringLiteral("B"), 3}));
    EXPECT_TRUE(t.Locate(QStringLiteral("data"), QDate(2023, 12, 31)));
    EXPECT_EQ(t.RecNo(), 3);
    // Lookup returns a field of the matching record, or Null when nothing matches, instead of a
    // yes or no.
    EXPECT_EQ(t.Lookup(QStringLiteral("codice"), QStringLiteral("A"), QStringLiteral("descrizione")).toString(),
              QStringLiteral("Anello"));
    EXPECT_TRUE(vcl::VarIsNull(t.Lookup(QStringLiteral("codice"), QStringLiteral("Z"), QStringLiteral("descrizione"))));
}

TEST_F(VirtualTable, BookmarksSurviveInsertsAndDeletes)
{
    t.Locate(QStringLiteral("codice"), QStringLiteral("A"));
    // A bookmark belongs to the record, not its position: A is second here, third once Z goes in
    // front, and second again after B is deleted.
    const TBookmark a = t.GetBookmark();
    t.First();
    t.Insert();
    t.FieldByName(QStringLiteral("codice"))->set_AsString(QStringLiteral("Z"));
    t.Post();
    t.Locate(QStringLiteral("codice"), QStringLiteral("B"));
    const TBookmark b = t.GetBookmark();
    t.Delete();
    EXPECT_TRUE(t.BookmarkValid(a));
    EXPECT_FALSE(t.BookmarkValid(b));
    t.GotoBookmark(a);
    EXPECT_EQ(t.FieldByName(QStringLiteral("codice"))->AsString(), QStringLiteral("A"));
    // A bookmark to a deleted record throws instead of landing on a neighbour, so check
    // BookmarkValid first.
    EXPECT_THROW(t.GotoBookmark(b), EDatabaseError);
}

TEST_F(VirtualTable, IndexFieldNamesKeepsRecordsOrdered)
{
    // The order applies to records already there, and each later post is placed by it too: "bambù"
    // goes between "Anello" and "bullone".
    t.set_IndexFieldNames(QStringLiteral("descrizione"));
    EXPECT_EQ(codes(), QStringLiteral("ABC")) << "texts ignoring case";
    add("D", "bambù", 1, QDate());
    EXPECT_EQ(codes(), QStringLiteral("ADBC"));
    t.Locate(QStringLiteral("codice"), QStringLiteral("A"));
    t.Edit();
    // Changing the indexed field moves A from first to last when it is posted.
    t.FieldByName(QStringLiteral("descrizione"))->set_AsString(QStringLiteral("zeta"));
    t.Post();
    EXPECT_EQ(codes(), QStringLiteral("DBCA"));
    EXPECT_EQ(t.FieldByName(QStringLiteral("codice"))->AsString(), QStringLiteral("A"))
        << "the posted record stays current";
    // By price the order is C 0.25, D 1, B 2.5, A 10.
    t.set_IndexFieldNames(QStringLiteral("prezzo"));
    EXPECT_EQ(codes(), QStringLiteral("CDBA"));
}

TEST_F(VirtualTable, FilterSkipsRecordsInNavigationAndCounts)
{
    // B at 2.5 and A at 10 pass; C at 0.25 does not, and RecordCount leaves it out as well.
    t.set_Filter(QStringLiteral("prezzo >= 1"));
    t.set_Filtered(true);
    EXPECT_EQ(t.RecordCount(), 2);
    EXPECT_EQ(codes(), QStringLiteral("BA"));
    t.Append();
    t.FieldByName(QStringLiteral("codice"))->set_AsString(QStringLiteral("E"));
    t.FieldByName(QStringLiteral("prezzo"))->set_AsFloat(0.1);
    t.Post();
    EXPECT_EQ(codes(), QStringLiteral("BA")) << "a posted record outside the filter is hidden";
    // Hidden records are still stored: C and the new E come back in arrival order.
    t.set_Filtered(false);
    EXPECT_EQ(codes(), QStringLiteral("BACE"));
    // A malformed expression is refused when it is set, even with filtering off.
    EXPECT_THROW(t.set_Filter(QStringLiteral("prezzo >")), EDatabaseError);
}

TEST_F(VirtualTable, EventsRunInOrder)
{
    QStringList log;
    // Makes a handler that writes its own name to the log. The handlers are attached after SetUp,
    // so the fixture's own appends are not logged.
    const auto record = [&](const char* what) { return [&log, what](TDataSet*) { log << QString::fromUtf8(what); }; };
    t.BeforeInsert = record("BeforeInsert");
    // Runs between BeforeInsert and AfterInsert with the new buffer already writable, so defaults
    // set here are in place when Append returns.
    t.OnNewRecord = [&](TDataSet* ds) {
        log << QStringLiteral("OnNewRecord");
        ds->FieldByName(QStringLiteral("prezzo"))->set_AsFloat(1);
    };
    t.AfterInsert = record("AfterInsert");
    t.BeforePost = record("BeforePost");
    t.AfterPost = record("AfterPost");
    t.BeforeEdit = record("BeforeEdit");
    t.AfterEdit = record("AfterEdit");
    t.BeforeDelete = record("BeforeDelete");
    t.AfterDelete = record("AfterDelete");
    t.Append();
    EXPECT_EQ(t.FieldByName(QStringLiteral("prezzo"))->AsFloat(), 1);
    t.Post();
    t.Edit();
    t.Post();
    t.Delete();
    EXPECT_EQ(log,
              QStringList({"BeforeInsert", "OnNewRecord", "AfterInsert", "BeforePost", "AfterPost", "BeforeEdit",
                           "AfterEdit", "BeforePost", "AfterPost", "BeforeDelete", "AfterDelete"}));
    // vcl::Abort throws EAbort, which leaves Post before the record is stored. The caller must
    // then post again or cancel.
    t.BeforePost = [](TDataSet*) { vcl::Abort(); };
    t.Edit();
    EXPECT_THROW(t.Post(), vcl::EAbort);
    EXPECT_EQ(t.State(), dsEdit) << "an aborted post keeps the edit";
}

TEST_F(VirtualTable, EmptyClearAndFieldPointersAcrossReopen)
{
    TField* codice = t.FieldByName(QStringLiteral("codice"));
    // Empty removes the records but keeps the table open with its fields, so a field reads as
    // null.
    t.Empty();
    EXPECT_TRUE(t.IsEmpty());
    EXPECT_TRUE(t.Eof());
    EXPECT_TRUE(codice->IsNull());
    t.Close();
    t.Open();
    EXPECT_EQ(t.FieldByName(QStringLiteral("codice")), codice) << "a kept field pointer stays good";
    // Clear takes the field definitions too. The field object outlives them, so a pointer held by
    // other code can still be asked for its value.
    t.Clear();
    EXPECT_EQ(t.FieldDefs().Count(), 0);
    EXPECT_TRUE(codice->IsNull()) << "detached, not dangling";
}

TEST(VirtualTableIndex, AFieldListOrdersByEachFieldInTurnAndLocatesOnAll)
{
    // Component rows by order and row, as the fulfilment reads them.
    TVirtualTable t;
    t.FieldDefs().Add(QStringLiteral("progressivo"), ftInteger);
    t.FieldDefs().Add(QStringLiteral("riga"), ftInteger);
    t.FieldDefs().Add(QStringLiteral("art_codice"), ftString, 20);
    // The index is set before opening, so it must already hold for the first posted record.
    t.set_IndexFieldNames(QStringLiteral("progressivo;riga"));
    t.Open();
    const auto add = [&](int progressivo, int riga, const char* art) {
        t.Append();
        t.FieldByName(QStringLiteral("progressivo"))->set_AsInteger(progressivo);
        t.FieldByName(QStringLiteral("riga"))->set_AsInteger(riga);
        t.FieldByName(QStringLiteral("art_codice"))->set_AsString(QLatin1String(art));
        t.Post();
    };
    // Walks to the end and does not restore the position, so the tests locate a record again
    // before using the current one.
    const auto keys = [&] {
        QStringList out;
        for (t.First(); !t.Eof(); t.Next())
            out << t.FieldByName(QStringLiteral("progressivo"))->AsString() + u',' +
                    t.FieldByName(QStringLiteral("riga"))->AsString();
        return out;
    };
    add(2, 1, "C");
    add(1, 2, "B");
    add(1, 1, "A");
    // The extra parentheses keep the commas inside the braces from being read as macro arguments.
    EXPECT_EQ(keys(), (QStringList{"1,1", "1,2", "2,1"})) << "each posted record goes to its place";
    ASSERT_TRUE(t.Locate(QStringLiteral("progressivo;riga"), QVariantList{1, 2}));
    EXPECT_EQ(t.FieldByName(QStringLiteral("art_codice"))->AsString(), QStringLiteral("B"));
    ASSERT_TRUE(t.Locate(QStringLiteral("progressivo;riga"), QVariantList{2, 1}));
    EXPECT_EQ(t.FieldByName(QStringLiteral("art_codice"))->AsString(), QStringLiteral("C"));
    // Order 2 and row 2 both occur, but in different records; a match needs both values in the
    // same one.
    EXPECT_FALSE(t.Locate(QStringLiteral("progressivo;riga"), QVariantList{2, 2}));

    // An edit of the second field moves the record within its order.
    ASSERT_TRUE(t.Locate(QStringLiteral("progressivo;riga"), QVariantList{1, 1}));
    t.Edit();
    t.FieldByName(QStringLiteral("riga"))->set_AsInteger(3);
    t.Post();
    EXPECT_EQ(keys(), (QStringList{"1,2", "1,3", "2,1"}));
    // Indexing anew on one field keeps the order of equals as it was.
    t.set_IndexFieldNames(QStringLiteral("progressivo"));
    // Both records of order 1 now compare equal and must keep rows 2 and 3 in that sequence.
    EXPECT_EQ(keys(), (QStringList{"1,2", "1,3", "2,1"}));
    // With row leading, row 1 of order 2 comes first, ahead of rows 2 and 3 of order 1.
    t.set_IndexFieldNames(QStringLiteral("riga;progressivo"));
    EXPECT_EQ(keys(), (QStringList{"2,1", "1,2", "1,3"}));
}
