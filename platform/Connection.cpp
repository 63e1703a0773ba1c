#include "platform/Connection.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include <QDateTime>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/DatabaseError.h"
#include "platform/Decimal.h"
#include "platform/EmbeddedEngine.h"
#include "platform/FieldValue.h"
#include "platform/HelperThread.h"
#include "platform/RowRelay.h"
#include "platform/SqlParams.h"
#include "platform/TextCodec.h"

namespace fb = Firebird;

namespace vrx {

namespace {

fb::IMaster* master() {
    static fb::IMaster* m = (useSharedEmbeddedEngine(), fb::fb_get_master_interface());
    return m;
}

fb::IUtil* util() { return master()->getUtilInterface(); }

// A status that throws FbException on error and frees itself.
class Status : public fb::ThrowStatusWrapper {
public:
    Status() : fb::ThrowStatusWrapper(master()->getStatus()) {}
    ~Status() override { dispose(); }
};

QString decodeEngineText(const QByteArray& bytes) { return decodeText(bytes, detectEncoding(bytes)); }

[[noreturn]] void raise(const fb::FbException& e) {
    fb::IStatus* status = e.getStatus();
    const intptr_t* v = status->getErrors();
    QList<qint64> codes;
    for (const intptr_t* p = v; *p != isc_arg_end;) {
        if (*p == isc_arg_gds) codes << p[1];
        p += (*p == isc_arg_cstring) ? 3 : 2;
    }
    const int sqlCode = isc_sqlcode(reinterpret_cast<const ISC_STATUS*>(v));
    QByteArray text(8192, '\0');
    const unsigned n = util()->formatStatus(text.data(), text.size(), status);
    text.truncate(static_cast<int>(n));
    // The engine marks continuation lines with a leading '-'.
    QStringList lines = decodeEngineText(text).split('\n', Qt::SkipEmptyParts);
    for (int i = 1; i < lines.size(); ++i)
        if (lines[i].startsWith('-')) lines[i].remove(0, 1);
    throw DatabaseError(codes, sqlCode, lines);
}

template <typename F>
auto guarded(F&& body) {
    try {
        return body();
    } catch (const fb::FbException& e) {
        raise(e);
    }
}

// Character sets by the engine's numbers.
constexpr unsigned kNone = 0;
constexpr unsigned kOctets = 1;
constexpr unsigned kUtf8 = 4;

// How the module reads and writes the texts of each character set. The
// sets it reads as their own bytes are these: NONE columns hold what the
// accounting system writes (Windows-1252), and ISO8859_1 columns hold in
// 0x80..0x9F the Windows punctuation (quotes, dashes, "€") that programs
// writing over a connection without a character set left there. Texts of
// every other set (DOS850, WIN1250, ISO8859_2, ...) travel as UTF-8 both
// ways and the engine converts them with its own tables; the multi-byte
// ones are listed for their width.
//
// The engine reads the bytes a single-byte set leaves undefined as NUL and
// writes NUL as 0x00, so a NUL read from such a set may stand for another
// byte: it is never written to one. WIN1258 reads 0x80..0x9B as the Windows
// punctuation and 0xFE as "₫" but cannot write 17 of them back, and writes
// "™" as "•"; NEXT reads both 0xFE and 0xFF as U+FFFD.
struct CharacterSet {
    unsigned id;
    const char* name;
    unsigned bytesPerCharacter;
    bool ownBytes;                        // travels unconverted; the others as UTF-8
    TextEncoding encoding;                // how its texts travel
    std::u16string_view unwritable = {};  // read, but not written back as read
};
using namespace std::string_view_literals;
// The other sets that leave bytes undefined: DOS864, ISO8859_3, _6, _7 and
// _8, DOS857, DOS869, CYRL, WIN1250, 1251, 1253, 1254, 1255 and 1257.
constexpr unsigned kUndefinedBytesSets[] = {18, 23, 36, 37, 38, 46, 49, 50, 51, 52, 54, 55, 58, 60};
const CharacterSet kCharacterSets[] = {
    {.id = kNone, .name = "NONE", .bytesPerCharacter = 1, .ownBytes = true, .encoding = TextEncoding::Windows1252},
    // Bytes: a text given for one goes as the accounting system's texts do.
    {.id = kOctets, .name = "OCTETS", .bytesPerCharacter = 1, .ownBytes = true, .encoding = TextEncoding::Windows1252},
    {.id = 3, .name = "UNICODE_FSS", .bytesPerCharacter = 3, .ownBytes = true, .encoding = TextEncoding::Utf8},
    {.id = kUtf8, .name = "UTF8", .bytesPerCharacter = 4, .ownBytes = true, .encoding = TextEncoding::Utf8},
    {.id = 21, .name = "ISO8859_1", .bytesPerCharacter = 1, .ownBytes = true, .encoding = TextEncoding::Windows1252},
    {.id = 53, .name = "WIN1252", .bytesPerCharacter = 1, .ownBytes = true, .encoding = TextEncoding::Windows1252},
    {.id = 5, .name = "SJIS_0208", .bytesPerCharacter = 2, .ownBytes = false, .encoding = TextEncoding::Utf8},
    {.id = 6, .name = "EUCJ_0208", .bytesPerCharacter = 2, .ownBytes = false, .encoding = TextEncoding::Utf8},
    {.id = 44, .name = "KSC_5601", .bytesPerCharacter = 2, .ownBytes = false, .encoding = TextEncoding::Utf8},
    {.id = 56, .name = "BIG_5", .bytesPerCharacter = 2, .ownBytes = false, .encoding = TextEncoding::Utf8},
    {.id = 57, .name = "GB_2312", .bytesPerCharacter = 2, .ownBytes = false, .encoding = TextEncoding::Utf8},
    {.id = 67, .name = "GBK", .bytesPerCharacter = 2, .ownBytes = false, .encoding = TextEncoding::Utf8},
    {.id = 68, .name = "CP943C", .bytesPerCharacter = 2, .ownBytes = false, .encoding = TextEncoding::Utf8},
    {.id = 69, .name = "GB18030", .bytesPerCharacter = 4, .ownBytes = false, .encoding = TextEncoding::Utf8},
    {.id = 65,
     .name = "WIN1258",
     .bytesPerCharacter = 1,
     .ownBytes = false,
     .encoding = TextEncoding::Utf8,
     .unwritable = u"\0€‚„…†‡‰‹‘’“”•–—™›₫"sv},
    {.id = 19,
     .name = "NEXT",
     .bytesPerCharacter = 1,
     .ownBytes = false,
     .encoding = TextEncoding::Utf8,
     .unwritable = u"\0\uFFFD"sv},
};
// Any set not listed: one byte a character, converted by the engine.
const CharacterSet kSingleByte{
    .id = kNone, .name = "", .bytesPerCharacter = 1, .ownBytes = false, .encoding = TextEncoding::Utf8};

const CharacterSet& characterSet(unsigned id) {
    for (const CharacterSet& set : kCharacterSets)
        if (set.id == id) return set;
    return kSingleByte;
}

// The character set a text travels in, given the one the statement
// declared for it (the column's, on a connection without a character set).
unsigned travelCharset(unsigned declared) { return characterSet(declared).ownBytes ? declared : kUtf8; }

// How the texts of a column or parameter of character set `id` arrive.
TextEncoding encodingOf(unsigned id) { return characterSet(travelCharset(id)).encoding; }

// The characters the engine reads from set `id` but cannot write back.
QString unwritableIn(unsigned id) {
    if (std::ranges::find(kUndefinedBytesSets, id) != std::end(kUndefinedBytesSets)) return QString(QChar(0));
    const std::u16string_view chars = characterSet(id).unwritable;
    return QString(reinterpret_cast<const QChar*>(chars.data()), static_cast<qsizetype>(chars.size()));
}

// How a statement's own text travels on a connection of character set
// `name`.
TextEncoding statementEncoding(const QString& name) {
    const QString n = name.trimmed().toUpper();
    for (const CharacterSet& set : kCharacterSets)
        if (set.ownBytes && n == set.name) return set.encoding;
    return TextEncoding::Windows1252;
}

// The longest value a VARCHAR parameter carries; a longer one travels as a
// blob, which the engine converts to the declared type or refuses.
constexpr qsizetype kMaxVarying = 32765;

const char* const kUnencodable = "O parâmetro %1 contém caracteres que a codificação %2 do destino não comporta: %3";
// For a set the module knows only by the engine's number.
const char* const kUnwritable = "O parâmetro %1 contém caracteres que o banco de dados não comporta: %2";

// Frees an interface of the client library on every way out of a scope.
template <typename T>
struct Released {
    explicit Released(T* h) : handle(h) {}
    T* handle;
    ~Released() {
        if (handle) handle->release();
    }
    Released(const Released&) = delete;
    Released& operator=(const Released&) = delete;
};

QByteArray buildDpb(const ConnectionParams& p, int pageSize) {
    Status st;
    fb::IXpbBuilder* dpb = util()->getXpbBuilder(&st, fb::IXpbBuilder::DPB, nullptr, 0);
    if (!p.user.isEmpty()) dpb->insertString(&st, isc_dpb_user_name, p.user.toUtf8().constData());
    if (!p.password.isEmpty()) dpb->insertString(&st, isc_dpb_password, p.password.toUtf8().constData());
    if (!p.role.isEmpty()) dpb->insertString(&st, isc_dpb_sql_role_name, p.role.toUtf8().constData());
    const QByteArray charset = (p.charset.isEmpty() ? QString("NONE") : p.charset).toUtf8();
    dpb->insertString(&st, isc_dpb_lc_ctype, charset.constData());
    dpb->insertInt(&st, isc_dpb_sql_dialect, p.dialect);
    if (pageSize > 0) {
        dpb->insertInt(&st, isc_dpb_page_size, pageSize);
        dpb->insertString(&st, isc_dpb_set_db_charset, charset.constData());
    }
    QByteArray out(reinterpret_cast<const char*>(dpb->getBuffer(&st)), static_cast<int>(dpb->getBufferLength(&st)));
    dpb->dispose();
    return out;
}

// The shared transaction's parameters: a change waits for a row another
// attachment holds, but only for `lockTimeoutSeconds`. Reserved tables are
// kept for the transaction's own writes from its start (protected write:
// others still read them).
QByteArray transactionParameters(int lockTimeoutSeconds, const QStringList& reservedTables = {},
                                 Isolation isolation = Isolation::ReadCommitted) {
    static const unsigned char kReadCommitted[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                                   isc_tpb_rec_version, isc_tpb_wait};
    static const unsigned char kSnapshot[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_concurrency, isc_tpb_wait};
    const bool snapshot = isolation == Isolation::Snapshot;
    Status st;
    fb::IXpbBuilder* tpb = util()->getXpbBuilder(&st, fb::IXpbBuilder::TPB, snapshot ? kSnapshot : kReadCommitted,
                                                 snapshot ? sizeof kSnapshot : sizeof kReadCommitted);
    tpb->insertInt(&st, isc_tpb_lock_timeout, lockTimeoutSeconds);
    for (const QString& table : reservedTables) {
        tpb->insertString(&st, isc_tpb_lock_write, table.toUtf8().constData());
        tpb->insertTag(&st, isc_tpb_protected);
    }
    const QByteArray out(reinterpret_cast<const char*>(tpb->getBuffer(&st)),
                         static_cast<int>(tpb->getBufferLength(&st)));
    tpb->dispose();
    return out;
}
// A transaction started while another of the same attachment is set aside
// must not wait for that one's locks: its owner cannot end it before this
// one ends, so the wait would never end. One that reserves tables waits
// for them only as long as its reservation says.
const unsigned char kTpbNoWait[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                                    isc_tpb_nowait};

// The receiver behind a query's SqlResult.
class RowCollector : public RowReceiver {
public:
    void columns(const QVector<SqlColumn>& columns) override { columns_ = columns; }
    void row(QVariantList&& values) override { rows_.append(std::move(values)); }
    SqlResult result(qint64 affectedRows) {
        SqlResult r(std::move(columns_), std::move(rows_));
        r.setAffectedRows(affectedRows);
        return r;
    }

private:
    QVector<SqlColumn> columns_;
    QVector<QVariantList> rows_;
};

// ---- value conversion -----------------------------------------------------

// The engine counts days from 17 November 1858, Julian day 2400001, and
// time in ten-thousandths of a second since midnight: two plain sums give
// what the client library's decoding would, without a call per value.
constexpr qint64 kEngineEpochJulianDay = 2400001;

QDate dateOf(ISC_DATE d) { return QDate::fromJulianDay(d + kEngineEpochJulianDay); }

QTime timeOf(ISC_TIME t) { return QTime::fromMSecsSinceStartOfDay(static_cast<int>(t / 10)); }

ISC_DATE encodeDate(const QDate& d) {
    return util()->encodeDate(static_cast<unsigned>(d.year()), static_cast<unsigned>(d.month()),
                              static_cast<unsigned>(d.day()));
}

ISC_TIME encodeTime(const QTime& t) {
    return util()->encodeTime(static_cast<unsigned>(t.hour()), static_cast<unsigned>(t.minute()),
                              static_cast<unsigned>(t.second()), static_cast<unsigned>(t.msec() * 10));
}

// A fixed-length text in UTF-8 comes padded with blanks to the bytes its
// widest characters would take: it is cut to the characters the column has.
QString fixedUtf8Text(QByteArrayView bytes, int characters) {
    QString text = decodeText(bytes, TextEncoding::Utf8);
    qsizetype end = 0;
    for (int n = 0; n < characters && end < text.size(); ++n)
        end += text[end].isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
    text.truncate(end);
    return text;
}

// The statement's output with the texts of every character set the module
// does not read as its own bytes asked for in UTF-8, which the engine
// converts them to. Takes over `declared`.
fb::IMessageMetadata* readableOutput(fb::IMessageMetadata* declared) {
    Released<fb::IMessageMetadata> owned{declared};
    Released<fb::IMetadataBuilder> builder{nullptr};
    Status st;
    for (unsigned i = 0, count = declared->getCount(&st); i < count; ++i) {
        const unsigned type = declared->getType(&st, i) & ~1u;
        const unsigned cs = declared->getCharSet(&st, i);
        const bool text = type == SQL_TEXT || type == SQL_VARYING ||
                          (type == SQL_BLOB && declared->getSubType(&st, i) == isc_blob_text);
        if (!text || travelCharset(cs) == cs) continue;
        if (!builder.handle) builder.handle = declared->getBuilder(&st);
        builder.handle->setCharSet(&st, i, kUtf8);
        if (type != SQL_BLOB)
            builder.handle->setLength(&st, i,
                                      declared->getLength(&st, i) / characterSet(cs).bytesPerCharacter *
                                          characterSet(kUtf8).bytesPerCharacter);
    }
    if (!builder.handle) return std::exchange(owned.handle, nullptr);
    return builder.handle->getMetadata(&st);
}

template <typename T>
T load(const unsigned char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename T>
void store(unsigned char* p, T v) {
    std::memcpy(p, &v, sizeof v);
}

}  // namespace

// ---- statements --------------------------------------------------------------

namespace {

// A message buffer laid out by its metadata.
struct Message {
    fb::IMessageMetadata* meta = nullptr;
    std::vector<unsigned char> buffer;

    explicit Message(fb::IMessageMetadata* m) : meta(m) {
        Status st;
        buffer.assign(meta->getMessageLength(&st), 0);
    }
    ~Message() {
        if (meta) meta->release();
    }
    Message(const Message&) = delete;
    Message& operator=(const Message&) = delete;
};

struct Coercion {
    unsigned type;
    unsigned length;
    int scale = 0;
    unsigned charset = 0;
    int subType = 0;
};

// The type in which a value travels: the engine converts it to what the
// statement declared, so a value never changes on its way in.
Coercion coercionFor(const QVariant& v, unsigned declared, int declaredSubType, unsigned textCharset,
                     const QByteArray& text) {
    if (declared == SQL_BLOB) return {SQL_BLOB, 8, 0, textCharset, declaredSubType};
    const bool isText = v.typeId() == QMetaType::QString;
    if ((isText || v.typeId() == QMetaType::QByteArray) && text.size() > kMaxVarying)
        return isText ? Coercion{SQL_BLOB, 8, 0, textCharset, isc_blob_text}
                      : Coercion{SQL_BLOB, 8, 0, 0, isc_blob_untyped};
    switch (v.typeId()) {
    case QMetaType::QString:
        return {SQL_VARYING, static_cast<unsigned>(std::max<qsizetype>(1, text.size())), 0, textCharset};
    case QMetaType::QByteArray:
        return {SQL_VARYING, static_cast<unsigned>(std::max<qsizetype>(1, text.size())), 0, kOctets};
    case QMetaType::Bool:
        return declared == SQL_BOOLEAN ? Coercion{SQL_BOOLEAN, 1} : Coercion{SQL_INT64, 8};
    case QMetaType::Double:
    case QMetaType::Float:
        return {SQL_DOUBLE, 8};
    case QMetaType::QDate:
        return {SQL_TYPE_DATE, 4};
    case QMetaType::QTime:
        return {SQL_TYPE_TIME, 4};
    case QMetaType::QDateTime:
        return {SQL_TIMESTAMP, 8};
    default:
        break;
    }
    if (v.metaType() == QMetaType::fromType<Decimal>()) return {SQL_INT64, 8, -v.value<Decimal>().scale()};
    bool ok = false;
    (void)v.toLongLong(&ok);
    if (ok && v.typeId() != QMetaType::QString) return {SQL_INT64, 8};
    throw DatabaseError(QString("Tipo de parâmetro não suportado: %1").arg(v.typeName()));
}

// Ends a transaction or an attachment; when the engine refuses (the
// connection is already gone) the handle is only freed.
void rollbackOrRelease(fb::ITransaction* transaction) {
    try {
        Status st;
        transaction->rollback(&st);
    } catch (const fb::FbException&) {
        transaction->release();
    }
}

// A prepared statement freed on every way out: free() after its work, so
// that the engine's refusal is heard; released otherwise.
struct StatementHandle {
    explicit StatementHandle(fb::IStatement* h) : handle(h) {}
    fb::IStatement* handle;
    ~StatementHandle() {
        if (handle) handle->release();
    }
    void free() {
        Status st;
        handle->free(&st);
        handle = nullptr;
    }
    StatementHandle(const StatementHandle&) = delete;
    StatementHandle& operator=(const StatementHandle&) = delete;
};

void detachOrRelease(fb::IAttachment* attachment) {
    try {
        Status st;
        attachment->detach(&st);
    } catch (const fb::FbException&) {
        attachment->release();
    }
}

fb::IAttachment* attachDatabase(const QByteArray& path, const QByteArray& dpb) {
    return guarded([&] {
        Status st;
        const Released<fb::IProvider> provider(master()->getDispatcher());
        return provider.handle->attachDatabase(&st, path.constData(), static_cast<unsigned>(dpb.size()),
                                               reinterpret_cast<const unsigned char*>(dpb.constData()));
    });
}

// What an attach on the helper thread obtained, for the connection that
// asked. Nothing stops an attach in the client library: one the connection
// gave up on ends on its thread, and whichever of the two comes second
// detaches what it obtained.
class PendingAttach {
public:
    // On the attach's thread.
    void end(fb::IAttachment* obtained, std::exception_ptr failure) {
        {
            const std::lock_guard lock(mutex_);
            if (!givenUp_) {
                obtained_ = obtained;
                failure_ = std::move(failure);
                return;
            }
        }
        if (obtained) detachOrRelease(obtained);
    }
    void giveUp() {
        fb::IAttachment* obtained = nullptr;
        {
            const std::lock_guard lock(mutex_);
            givenUp_ = true;
            obtained = std::exchange(obtained_, nullptr);
        }
        if (obtained) detachOrRelease(obtained);
    }
    // Once the attach has ended: what it obtained, or why it failed.
    fb::IAttachment* take() { return std::exchange(obtained_, nullptr); }
    const std::exception_ptr& failure() const { return failure_; }

private:
    std::mutex mutex_;
    fb::IAttachment* obtained_ = nullptr;
    std::exception_ptr failure_;
    bool givenUp_ = false;
};

}  // namespace

// ---- the attachment and its shared transaction -------------------------------

struct Connection::Impl {
    fb::IAttachment* attachment = nullptr;
    fb::ITransaction* transaction = nullptr;
    // Shared transactions set aside by a scope of its own, the latest last.
    std::vector<fb::ITransaction*> setAside;
    TextEncoding sqlEncoding = TextEncoding::Windows1252;
    int lockTimeoutSeconds = 0;
    QByteArray tpb;  // of a transaction that neither reserves nor keeps a snapshot
    std::function<void()> waitHandler;
    // Counts across statements: a run of short ones, none as long as the
    // interval, still calls the handler at every interval.
    QElapsedTimer sinceHandler;
    bool waiting = false;                  // a statement runs on the helper thread
    bool closeDeferred = false;            // close() came while it ran
    std::unique_ptr<HelperThread> helper;  // while a wait handler is set
    // Counts the attachments ended: a statement prepared on an earlier one
    // went with it.
    int generation = 0;

    ~Impl() { release(); }

    void release() {
        if (attachment) ++generation;
        if (transaction) rollbackOrRelease(transaction);
        for (fb::ITransaction* aside : setAside) rollbackOrRelease(aside);
        setAside.clear();
        if (attachment) detachOrRelease(attachment);
        transaction = nullptr;
        // A read ahead detaches on its thread while its owner may break it off.
        std::atomic_ref(attachment).store(nullptr);
    }

    fb::ITransaction* startTransaction(const TableReservation& reservation = {},
                                       Isolation isolation = Isolation::ReadCommitted) {
        Status st;
        const bool plain = reservation.tables.isEmpty() && isolation == Isolation::ReadCommitted;
        if (!setAside.empty() && reservation.tables.isEmpty())
            return attachment->startTransaction(&st, sizeof kTpbNoWait, kTpbNoWait);
        const QByteArray parameters =
            plain ? tpb
                  : transactionParameters(reservation.tables.isEmpty() ? lockTimeoutSeconds : reservation.seconds,
                                          reservation.tables, isolation);
        return attachment->startTransaction(&st, static_cast<unsigned>(parameters.size()),
                                            reinterpret_cast<const unsigned char*>(parameters.constData()));
    }

    // A blob handle that is freed when an error leaves it open.
    struct Blob {
        fb::IBlob* handle;
        ~Blob() {
            if (handle) handle->release();
        }
        void close(Status& st) {
            handle->close(&st);  // a closed blob's interface is gone
            handle = nullptr;
        }
    };

    QByteArray readBlob(fb::ITransaction* tra, ISC_QUAD id) {
        Status st;
        Blob blob{attachment->openBlob(&st, tra, &id, 0, nullptr)};
        QByteArray out;
        char chunk[32768];
        for (;;) {
            unsigned got = 0;
            const int r = blob.handle->getSegment(&st, sizeof chunk, chunk, &got);
            if (r == fb::IStatus::RESULT_NO_DATA) break;
            out.append(chunk, static_cast<int>(got));
        }
        blob.close(st);
        return out;
    }

    ISC_QUAD writeBlob(fb::ITransaction* tra, const QByteArray& data) {
        Status st;
        ISC_QUAD id{};
        Blob blob{attachment->createBlob(&st, tra, &id, 0, nullptr)};
        for (int pos = 0; pos < data.size(); pos += 32768) {
            const int len = std::min(32768, static_cast<int>(data.size()) - pos);
            blob.handle->putSegment(&st, static_cast<unsigned>(len), data.constData() + pos);
        }
        blob.close(st);
        return id;
    }

    // A text its character set would turn into '?', or store otherwise than
    // it reads, is refused.
    static QByteArray encodedText(const QString& text, unsigned parameter, unsigned declaredCharset) {
        const CharacterSet& travel = characterSet(travelCharset(declaredCharset));
        const QString lost = unencodable(text, travel.encoding, unwritableIn(declaredCharset));
        if (lost.isEmpty()) return encodeText(text, travel.encoding);
        const char* const name = characterSet(declaredCharset).name;
        throw DatabaseError(*name ? QString(kUnencodable).arg(parameter + 1).arg(name, lost)
                                  : QString(kUnwritable).arg(parameter + 1).arg(lost));
    }

    // What a statement does with its rows, on whichever thread runs it.
    using Work = std::function<qint64(RowReceiver&)>;

    qint64 run(const QString& sql, const QVariantList& values, RowReceiver& receiver);
    qint64 dispatch(const Work& work, RowReceiver& receiver);
    // Work without rows, dispatched as a statement is.
    void dispatch(const std::function<void()>& work);
    qint64 run(const QString& sql, const QVariantList& values, RowReceiver& receiver, fb::ITransaction* shared);
    fb::IStatement* prepare(const QString& sql, fb::ITransaction* tra);
    qint64 execute(fb::IStatement* stmt, const QVariantList& values, RowReceiver& receiver, fb::ITransaction* tra);
    qint64 runAside(const Work& work, RowReceiver& receiver);
    void attach(const QByteArray& path, const QByteArray& dpb);
    void attachBeside(const QByteArray& path, const QByteArray& dpb);

    // Runs the body in the shared transaction or, without one, in one of
    // its own, committed when the body ends and rolled back when it fails.
    template <typename F>
    auto within(fb::ITransaction* shared, F&& body) {
        if (shared) return guarded([&] { return body(shared); });
        fb::ITransaction* tra = guarded([&] { return startTransaction(); });
        try {
            auto result = body(tra);
            Status st;
            tra->commit(&st);
            return result;
        } catch (const fb::FbException& e) {
            rollbackOrRelease(tra);
            raise(e);
        } catch (...) {
            rollbackOrRelease(tra);
            throw;
        }
    }
    void cancelOperation(int option);
    std::function<void()> serveHandler();
    fb::ITransaction* startBeside(const TableReservation& reservation, Isolation isolation);
    void endTransaction(const std::function<void()>& end);
    std::unique_ptr<Message> bindInput(fb::IStatement* stmt, fb::ITransaction* tra, const QVariantList& values);
    // The columns of `meta`, the output as read, of which `declared` is the
    // statement's own.
    QVector<SqlColumn> describe(fb::IMessageMetadata* meta, fb::IMessageMetadata* declared);

    // Where a column lies in the fetched message, read once per statement
    // rather than asked of the metadata for every value.
    struct Place {
        unsigned offset, nullOffset, type, length;
    };
    static std::vector<Place> placesOf(fb::IMessageMetadata* meta);
    void readValue(const unsigned char* message, const Place& place, const SqlColumn& column, fb::ITransaction* tra,
                   QVariantList& row);
    QVariantList readRow(const Message& out, const std::vector<Place>& places, const QVector<SqlColumn>& columns,
                         fb::ITransaction* tra);
    void fetchAll(fb::IResultSet* cursor, Message& out, const std::vector<Place>& places,
                  const QVector<SqlColumn>& columns, fb::ITransaction* tra, RowReceiver& receiver);
};

std::unique_ptr<Message> Connection::Impl::bindInput(fb::IStatement* stmt, fb::ITransaction* tra,
                                                     const QVariantList& values) {
    Status st;
    const Released<fb::IMessageMetadata> declared{stmt->getInputMetadata(&st)};
    const unsigned count = declared.handle->getCount(&st);
    if (count != static_cast<unsigned>(values.size()))
        throw DatabaseError(QString("O comando espera %1 parâmetro(s) e recebeu %2").arg(count).arg(values.size()));
    // The input message takes the types of the values given; the engine
    // converts them to what the statement declared.
    const Released<fb::IMetadataBuilder> builder{declared.handle->getBuilder(&st)};
    std::vector<QByteArray> texts(count);
    for (unsigned i = 0; i < count; ++i) {
        const QVariant& v = values[static_cast<int>(i)];
        if (v.isNull()) continue;
        const unsigned declaredCharset = declared.handle->getCharSet(&st, i);
        const unsigned textCharset = travelCharset(declaredCharset);
        if (v.typeId() == QMetaType::QString) texts[i] = encodedText(v.toString(), i, declaredCharset);
        if (v.typeId() == QMetaType::QByteArray) texts[i] = v.toByteArray();
        const Coercion c = coercionFor(v, declared.handle->getType(&st, i) & ~1u, declared.handle->getSubType(&st, i),
                                       textCharset, texts[i]);
        builder.handle->setType(&st, i, c.type | 1u);
        builder.handle->setLength(&st, i, c.length);
        builder.handle->setScale(&st, i, c.scale);
        builder.handle->setSubType(&st, i, c.subType);
        if (c.type == SQL_VARYING || (c.type == SQL_BLOB && c.subType == isc_blob_text))
            builder.handle->setCharSet(&st, i, c.charset);
    }
    auto in = std::make_unique<Message>(builder.handle->getMetadata(&st));
    for (unsigned i = 0; i < count; ++i) {
        const QVariant& v = values[static_cast<int>(i)];
        unsigned char* p = in->buffer.data() + in->meta->getOffset(&st, i);
        store<ISC_SHORT>(in->buffer.data() + in->meta->getNullOffset(&st, i), v.isNull() ? -1 : 0);
        if (v.isNull()) continue;
        switch (in->meta->getType(&st, i) & ~1u) {
        case SQL_VARYING:
            store<unsigned short>(p, static_cast<unsigned short>(texts[i].size()));
            std::memcpy(p + 2, texts[i].constData(), static_cast<size_t>(texts[i].size()));
            break;
        case SQL_BLOB:
            store(p, writeBlob(tra, texts[i]));
            break;
        case SQL_BOOLEAN:
            store<FB_BOOLEAN>(p, v.toBool() ? FB_TRUE : FB_FALSE);
            break;
        case SQL_DOUBLE:
            store<double>(p, v.toDouble());
            break;
        case SQL_TYPE_DATE:
            store(p, encodeDate(v.toDate()));
            break;
        case SQL_TYPE_TIME:
            store(p, encodeTime(v.toTime()));
            break;
        case SQL_TIMESTAMP: {
            const QDateTime dt = v.toDateTime();
            store(p, ISC_TIMESTAMP{encodeDate(dt.date()), encodeTime(dt.time())});
            break;
        }
        default:  // SQL_INT64, exact
            store<ISC_INT64>(
                p, v.metaType() == QMetaType::fromType<Decimal>() ? v.value<Decimal>().units() : v.toLongLong());
        }
    }
    return in;
}

QVector<SqlColumn> Connection::Impl::describe(fb::IMessageMetadata* meta, fb::IMessageMetadata* declared) {
    Status st;
    QVector<SqlColumn> columns;
    const unsigned count = meta->getCount(&st);
    for (unsigned i = 0; i < count; ++i) {
        SqlColumn c;
        c.name = decodeEngineText(meta->getAlias(&st, i));
        c.relation = decodeEngineText(meta->getRelation(&st, i));
        c.field = decodeEngineText(meta->getField(&st, i));
        c.nullable = meta->isNullable(&st, i);
        c.scale = -meta->getScale(&st, i);
        const unsigned cs = meta->getCharSet(&st, i);
        c.encoding = encodingOf(cs);
        c.unwritable = unwritableIn(declared->getCharSet(&st, i));
        const int chars = static_cast<int>(meta->getLength(&st, i) / characterSet(cs).bytesPerCharacter);
        using K = SqlColumn::Kind;
        switch (meta->getType(&st, i) & ~1u) {
        case SQL_TEXT:
            c.kind = cs == kOctets ? K::Blob : K::FixedText;
            c.size = chars;
            break;
        case SQL_VARYING:
            c.kind = cs == kOctets ? K::Blob : K::Text;
            c.size = chars;
            break;
        case SQL_SHORT:
        case SQL_LONG:
            c.kind = c.scale > 0 ? K::Numeric : K::Integer;
            break;
        case SQL_INT64:
            c.kind = c.scale > 0 ? K::Numeric : K::BigInt;
            break;
        case SQL_FLOAT:
        case SQL_DOUBLE:
            c.kind = K::Float;
            break;
        case SQL_TYPE_DATE:
            c.kind = K::Date;
            break;
        case SQL_TYPE_TIME:
            c.kind = K::Time;
            break;
        case SQL_TIMESTAMP:
            c.kind = K::Timestamp;
            break;
        case SQL_BLOB:
            c.kind = meta->getSubType(&st, i) == 1 ? K::Memo : K::Blob;
            break;
        case SQL_BOOLEAN:
            c.kind = K::Boolean;
            break;
        default:
            c.kind = K::Text;
            break;
        }
        if (c.kind != K::Numeric) c.scale = 0;
        columns << c;
    }
    return columns;
}

std::vector<Connection::Impl::Place> Connection::Impl::placesOf(fb::IMessageMetadata* meta) {
    Status st;
    std::vector<Place> places(meta->getCount(&st));
    for (unsigned i = 0; i < places.size(); ++i)
        places[i] = {meta->getOffset(&st, i), meta->getNullOffset(&st, i), meta->getType(&st, i) & ~1u,
                     meta->getLength(&st, i)};
    return places;
}

// Appends the value to the row, built in place: no temporary to move in and
// destroy, for each of the many values a large read brings.
void Connection::Impl::readValue(const unsigned char* message, const Place& place, const SqlColumn& c,
                                 fb::ITransaction* tra, QVariantList& row) {
    const unsigned char* p = message + place.offset;
    if (load<ISC_SHORT>(message + place.nullOffset)) {
        row.emplaceBack();
        return;
    }
    switch (place.type) {
    case SQL_TEXT:
    case SQL_VARYING: {
        const bool varying = place.type == SQL_VARYING;
        const QByteArrayView bytes(p + (varying ? 2 : 0), varying ? load<unsigned short>(p) : place.length);
        if (c.kind == SqlColumn::Kind::Blob)
            row.emplaceBack(bytes.toByteArray());
        else if (varying || c.encoding != TextEncoding::Utf8)
            row.emplaceBack(decodeText(bytes, c.encoding));
        else
            row.emplaceBack(fixedUtf8Text(bytes, c.size));
        return;
    }
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: {
        const qint64 units = place.type == SQL_SHORT  ? load<ISC_SHORT>(p)
                             : place.type == SQL_LONG ? load<ISC_LONG>(p)
                                                      : load<ISC_INT64>(p);
        if (c.kind == SqlColumn::Kind::Numeric)
            row.emplaceBack(QVariant::fromValue(Decimal(units, c.scale)));
        else if (place.type == SQL_INT64)
            row.emplaceBack(qlonglong(units));
        else
            row.emplaceBack(int(units));
        return;
    }
    case SQL_FLOAT:
        row.emplaceBack(double(load<float>(p)));
        return;
    case SQL_DOUBLE:
        row.emplaceBack(load<double>(p));
        return;
    case SQL_TYPE_DATE:
        row.emplaceBack(dateOf(load<ISC_DATE>(p)));
        return;
    case SQL_TYPE_TIME:
        row.emplaceBack(timeOf(load<ISC_TIME>(p)));
        return;
    case SQL_TIMESTAMP: {
        const auto ts = load<ISC_TIMESTAMP>(p);
        row.emplaceBack(storedDateTime(dateOf(ts.timestamp_date), timeOf(ts.timestamp_time)));
        return;
    }
    case SQL_BLOB: {
        const QByteArray bytes = readBlob(tra, load<ISC_QUAD>(p));
        if (c.kind == SqlColumn::Kind::Memo)
            row.emplaceBack(decodeText(bytes, c.encoding));
        else
            row.emplaceBack(bytes);
        return;
    }
    case SQL_BOOLEAN:
        row.emplaceBack(load<FB_BOOLEAN>(p) != FB_FALSE);
        return;
    default:
        row.emplaceBack();
        return;
    }
}

QVariantList Connection::Impl::readRow(const Message& out, const std::vector<Place>& places,
                                       const QVector<SqlColumn>& columns, fb::ITransaction* tra) {
    QVariantList row;
    row.reserve(static_cast<qsizetype>(places.size()));  // one allocation per row
    for (size_t i = 0; i < places.size(); ++i)
        readValue(out.buffer.data(), places[i], columns[static_cast<int>(i)], tra, row);
    return row;
}

// Each row goes to the receiver as soon as it is read, while it is still in
// the processor's cache.
void Connection::Impl::fetchAll(fb::IResultSet* cursor, Message& out, const std::vector<Place>& places,
                                const QVector<SqlColumn>& columns, fb::ITransaction* tra, RowReceiver& receiver) {
    Status st;
    while (cursor->fetchNext(&st, out.buffer.data()) == fb::IStatus::RESULT_OK)
        receiver.row(readRow(out, places, columns, tra));
}

// With a wait handler the statement runs on a helper thread; the
// statements that the handler runs meanwhile run here.
qint64 Connection::Impl::run(const QString& sql, const QVariantList& values, RowReceiver& receiver) {
    fb::ITransaction* const shared = transaction;
    return dispatch([&](RowReceiver& r) { return run(sql, values, r, shared); }, receiver);
}

qint64 Connection::Impl::dispatch(const Work& work, RowReceiver& receiver) {
    if (waitHandler && !waiting) return runAside(work, receiver);
    return work(receiver);
}

void Connection::Impl::dispatch(const std::function<void()>& work) {
    RowCollector noRows;
    dispatch(
        [&](RowReceiver&) {
            work();
            return qint64{0};
        },
        noRows);
}

// Reads nothing of this object but the attachment: it may run on the
// helper thread.
qint64 Connection::Impl::run(const QString& sql, const QVariantList& values, RowReceiver& receiver,
                             fb::ITransaction* shared) {
    return within(shared, [&](fb::ITransaction* tra) {
        StatementHandle stmt{prepare(sql, tra)};
        const qint64 affected = execute(stmt.handle, values, receiver, tra);
        stmt.free();
        return affected;
    });
}

fb::IStatement* Connection::Impl::prepare(const QString& sql, fb::ITransaction* tra) {
    Status st;
    const QByteArray sqlBytes = encodeText(sql, sqlEncoding);
    return attachment->prepare(&st, tra, static_cast<unsigned>(sqlBytes.size()), sqlBytes.constData(), 3,
                               fb::IStatement::PREPARE_PREFETCH_METADATA);
}

qint64 Connection::Impl::execute(fb::IStatement* stmt, const QVariantList& values, RowReceiver& receiver,
                                 fb::ITransaction* tra) {
    Status st;
    const std::unique_ptr<Message> in = bindInput(stmt, tra, values);
    const Released<fb::IMessageMetadata> declaredOut{stmt->getOutputMetadata(&st)};
    Message out(readableOutput(stmt->getOutputMetadata(&st)));
    const QVector<SqlColumn> columns = describe(out.meta, declaredOut.handle);
    const std::vector<Place> places = placesOf(out.meta);
    receiver.columns(columns);
    const unsigned kind = stmt->getType(&st);
    if (kind == isc_info_sql_stmt_select || kind == isc_info_sql_stmt_select_for_upd) {
        fb::IResultSet* cursor = stmt->openCursor(&st, tra, in->meta, in->buffer.data(), out.meta, 0);
        try {
            fetchAll(cursor, out, places, columns, tra, receiver);
            cursor->close(&st);
        } catch (...) {
            cursor->release();
            throw;
        }
        return 0;
    }
    // INSERT ... RETURNING and EXECUTE PROCEDURE answer one row.
    const bool answers = !columns.isEmpty();
    stmt->execute(&st, tra, in->meta, in->buffer.data(), answers ? out.meta : nullptr,
                  answers ? out.buffer.data() : nullptr);
    if (answers) receiver.row(readRow(out, places, columns, tra));
    return static_cast<qint64>(stmt->getAffectedRecords(&st));
}

// The handler runs here at every interval until the statement ends. Whatever
// leaves this thread early (the handler's or the receiver's exception)
// stops the helper: the engine cancels the call it is in, and a cancel that
// came after the statement's end is cleared before the attachment's next
// use.
qint64 Connection::Impl::runAside(const Work& work, RowReceiver& receiver) {
    if (sinceHandler.elapsed() >= kServeInterval.count()) {
        sinceHandler.restart();  // first: a statement the handler runs does not call it again
        waitHandler();
    }
    RowRelay relay;
    if (!helper) helper = std::make_unique<HelperThread>();
    helper->start([&] {
        try {
            relay.finish(work(relay), nullptr);
        } catch (...) {
            relay.finish(0, std::current_exception());
        }
    });
    waiting = true;
    try {
        while (!relay.deliver(receiver, kServeInterval))
            if (sinceHandler.elapsed() >= kServeInterval.count()) {
                waitHandler();
                sinceHandler.restart();
            }
    } catch (...) {
        relay.stop();
        if (!relay.finished()) cancelOperation(fb_cancel_raise);
        const bool answered = helper->windDown(serveHandler(), [this] { cancelOperation(fb_cancel_abort); });
        waiting = false;
        if (!answered) throw ConnectionLost();
        cancelOperation(fb_cancel_disable);
        cancelOperation(fb_cancel_enable);
        throw;
    }
    helper->wait();
    waiting = false;
    return relay.result();
}

std::function<void()> Connection::Impl::serveHandler() {
    return [this] {
        sinceHandler.restart();
        waitHandler();
    };
}

// A start may wait for tables another attachment keeps (a staging's, for
// up to its reservation's seconds): it goes to the helper thread as a
// statement does, and what the handler throws stops its wait the same way,
// the engine cancelling the lock wait. A start that ended just as the
// handler threw is rolled back: its caller never gets it.
fb::ITransaction* Connection::Impl::startBeside(const TableReservation& reservation, Isolation isolation) {
    fb::ITransaction* started = nullptr;
    try {
        dispatch([&] { started = guarded([&] { return startTransaction(reservation, isolation); }); });
    } catch (...) {
        if (started) rollbackOrRelease(started);
        throw;
    }
    return started;
}

// A transaction ends on the helper thread too, so that a slow disk does not
// hold the screen. The end cannot be stopped halfway: what the handler
// throws meanwhile waits for the next statement. Once it threw, the end is
// given a statement's patience; a server that does not answer it by then
// loses the attachment.
void Connection::Impl::endTransaction(const std::function<void()>& end) {
    if (!waitHandler || waiting) return end();
    if (!helper) helper = std::make_unique<HelperThread>();
    waiting = true;
    const auto done = qScopeGuard([this] { waiting = false; });
    std::exception_ptr failure;
    helper->start([&] {
        try {
            end();
        } catch (...) {
            failure = std::current_exception();
        }
    });
    try {
        helper->serveUntilEnd(serveHandler());
    } catch (...) {
        if (!helper->windDown(serveHandler(), [this] { cancelOperation(fb_cancel_abort); })) throw ConnectionLost();
    }
    if (failure) std::rethrow_exception(failure);
}

void Connection::Impl::attach(const QByteArray& path, const QByteArray& dpb) {
    if (!waitHandler || waiting) {
        attachment = attachDatabase(path, dpb);
        return;
    }
    attachBeside(path, dpb);
}

// A connect waits for the server on the helper thread as a statement does,
// the handler running here. Nothing stops an attach: once the handler
// threw, a server that does not answer within a statement's patience loses
// the connection (ConnectionLost) and the attach is left to end on its own.
void Connection::Impl::attachBeside(const QByteArray& path, const QByteArray& dpb) {
    if (!helper) helper = std::make_unique<HelperThread>();
    const auto pending = std::make_shared<PendingAttach>();
    helper->start([pending, path, dpb] {
        try {
            pending->end(attachDatabase(path, dpb), nullptr);
        } catch (...) {
            pending->end(nullptr, std::current_exception());
        }
    });
    waiting = true;
    const auto done = qScopeGuard([this] { waiting = false; });
    try {
        helper->serveUntilEnd(serveHandler());
    } catch (...) {
        if (!helper->windDown(serveHandler())) {
            pending->giveUp();
            helper->letGo();
            throw ConnectionLost();
        }
        attachment = pending->take();  // a failed attach gives way to what the handler threw
        throw;
    }
    if (pending->failure()) std::rethrow_exception(pending->failure());
    attachment = pending->take();
}

// Refused when there is nothing to cancel, which is no failure here.
void Connection::Impl::cancelOperation(int option) {
    fb::IAttachment* const target = std::atomic_ref(attachment).load();
    if (!target) return;
    try {
        Status st;
        target->cancelOperation(&st, option);
    } catch (const fb::FbException&) {}
}

// ---- Connection ----------------------------------------------------------------

Connection::Connection(QObject* parent) : QObject(parent), impl_(std::make_unique<Impl>()) {}

Connection::~Connection() = default;

bool Connection::isOpen() const { return impl_->attachment != nullptr; }

void Connection::setWaitHandler(std::function<void()> handler) {
    impl_->waitHandler = std::move(handler);
    if (!impl_->waitHandler) impl_->helper.reset();
    impl_->sinceHandler.start();
}

void Connection::open() {
    if (isOpen()) return;
    if (beforeConnect_) beforeConnect_(*this);
    impl_->sqlEncoding = statementEncoding(params_.charset);
    impl_->lockTimeoutSeconds = params_.lockTimeoutSeconds;
    impl_->tpb = transactionParameters(impl_->lockTimeoutSeconds);
    impl_->attach(params_.database.toUtf8(), buildDpb(params_, 0));
}

// The helper thread's statement still uses the attachment: it closes once
// that statement has ended.
void Connection::close() {
    if (!isOpen()) return;
    if (impl_->waiting) {
        impl_->closeDeferred = true;
        return;
    }
    impl_->closeDeferred = false;
    impl_->release();
    emit disconnected();
}

void Connection::closeIfDeferred() {
    if (impl_->closeDeferred && !impl_->waiting) close();
}

void Connection::cancelStatement() { impl_->cancelOperation(fb_cancel_raise); }

void Connection::breakOff() { impl_->cancelOperation(fb_cancel_abort); }

const std::function<void()>& Connection::waitHandler() const { return impl_->waitHandler; }

void Connection::ensureOpen() {
    if (!isOpen()) open();
}

void Connection::createDatabase(const ConnectionParams& params, int pageSize) {
    const QByteArray dpb = buildDpb(params, pageSize);
    const QByteArray path = params.database.toUtf8();
    guarded([&] {
        Status st;
        const Released<fb::IProvider> provider(master()->getDispatcher());
        fb::IAttachment* att = provider.handle->createDatabase(&st, path.constData(), static_cast<unsigned>(dpb.size()),
                                                               reinterpret_cast<const unsigned char*>(dpb.constData()));
        att->detach(&st);
    });
}

void Connection::dropDatabase() {
    ensureOpen();
    guarded([&] {
        Status st;
        if (impl_->transaction) {
            impl_->transaction->rollback(&st);
            impl_->transaction = nullptr;
        }
        impl_->attachment->dropDatabase(&st);
        impl_->attachment = nullptr;
    });
    emit disconnected();
}

bool Connection::inTransaction() const { return impl_->transaction != nullptr; }

void Connection::startTransaction(const TableReservation& reservation, Isolation isolation) {
    ensureOpen();
    if (inTransaction()) throw DatabaseError("Já existe uma transação ativa nesta conexão");
    watched([&] { impl_->transaction = impl_->startBeside(reservation, isolation); });
}

void Connection::startOwnTransaction(const TableReservation& reservation) {
    ensureOpen();
    impl_->setAside.push_back(std::exchange(impl_->transaction, nullptr));
    try {
        startTransaction(reservation);
    } catch (...) {
        restoreTransaction();
        throw;
    }
}

// After a lost attachment there is nothing left to put back.
void Connection::restoreTransaction() {
    if (impl_->setAside.empty()) return;
    impl_->transaction = impl_->setAside.back();
    impl_->setAside.pop_back();
}

void Connection::commit() {
    if (!inTransaction()) throw DatabaseError("Nenhuma transação ativa para confirmar");
    fb::ITransaction* const tra = impl_->transaction;
    watched([&] {
        impl_->endTransaction([tra] {
            guarded([&] {
                Status st;
                tra->commit(&st);
            });
        });
        impl_->transaction = nullptr;
    });
}

void Connection::rollback() {
    if (!inTransaction()) return;
    fb::ITransaction* tra = impl_->transaction;
    impl_->transaction = nullptr;
    watched([&] {
        impl_->endTransaction([tra] {
            try {
                Status st;
                tra->rollback(&st);
            } catch (const fb::FbException& e) {
                tra->release();  // a refused rollback still leaves its handle to free
                raise(e);
            }
        });
    });
}

SqlResult Connection::query(const QString& sql, const QVariantList& params) {
    RowCollector collector;
    const qint64 affected = query(sql, params, collector);
    return collector.result(affected);
}

qint64 Connection::query(const QString& sql, const QVariantList& params, RowReceiver& receiver) {
    ensureOpen();
    return watched([&] { return impl_->run(sql, params, receiver); });
}

// An attachment the server or the network has ended is closed here, so that
// its next use connects again instead of failing on the dead handle.
void Connection::noteFailure(const DatabaseError& error) {
    // The helper thread's statement still holds the attachment; its own
    // failure is noted once it has ended.
    if (impl_->waiting) return;
    if (error.lostConnection()) close();
}

SqlResult Connection::query(const QString& sql, const QVariantMap& params) {
    const PositionalSql bound = bindNamed(sql, params);
    return query(bound.sql, bound.values);
}

qint64 Connection::query(const QString& sql, const QVariantMap& params, RowReceiver& receiver) {
    const PositionalSql bound = bindNamed(sql, params);
    return query(bound.sql, bound.values, receiver);
}

qint64 Connection::execute(const QString& sql, const QVariantList& params) { return query(sql, params).affectedRows(); }

qint64 Connection::execute(const QString& sql, const QVariantMap& params) { return query(sql, params).affectedRows(); }

// ---- PreparedStatement ---------------------------------------------------------

struct PreparedStatement::Handle {
    fb::IStatement* statement = nullptr;
    int generation = 0;
};

PreparedStatement::PreparedStatement(Connection& connection, const QString& sql)
    : connection_(connection), sql_(sql), handle_(std::make_unique<Handle>()) {
    prepare();
}

PreparedStatement::~PreparedStatement() { drop(); }

void PreparedStatement::prepare() {
    connection_.ensureOpen();
    Connection::Impl& impl = *connection_.impl_;
    handle_->statement = connection_.watched(
        [&] { return impl.within(impl.transaction, [&](fb::ITransaction* tra) { return impl.prepare(sql_, tra); }); });
    handle_->generation = impl.generation;
}

// A statement of an attachment that has ended is only let go.
void PreparedStatement::drop() {
    if (!handle_->statement) return;
    StatementHandle stmt{std::exchange(handle_->statement, nullptr)};
    if (!connection_.isOpen() || handle_->generation != connection_.impl_->generation) return;
    try {
        stmt.free();
    } catch (const fb::FbException&) {}
}

qint64 PreparedStatement::execute(const QVariantList& params) {
    Connection::Impl& impl = *connection_.impl_;
    if (!connection_.isOpen() || handle_->generation != impl.generation) {
        drop();
        prepare();
    }
    fb::IStatement* const stmt = handle_->statement;
    fb::ITransaction* const shared = impl.transaction;
    RowCollector collector;
    return connection_.watched([&] {
        return impl.dispatch(
            [&](RowReceiver& r) {
                return impl.within(shared, [&](fb::ITransaction* tra) { return impl.execute(stmt, params, r, tra); });
            },
            collector);
    });
}

// ---- TransactionScope ----------------------------------------------------------

TransactionScope::TransactionScope(Connection& connection, Mode mode, const TableReservation& reservation)
    : connection_(connection) {
    if (!connection_.inTransaction()) {
        connection_.startTransaction(reservation,
                                     mode == Mode::Snapshot ? Isolation::Snapshot : Isolation::ReadCommitted);
        started_ = true;
    } else if (mode == Mode::Own) {
        connection_.startOwnTransaction(reservation);
        started_ = setAside_ = true;
    }
}

TransactionScope::~TransactionScope() {
    if (started_ && !done_) {
        try {
            connection_.rollback();
        } catch (const DatabaseError&) {
            // Nothing more can be done for a transaction that will not end.
        }
    }
    putBack();
}

void TransactionScope::commit() {
    if (started_ && !done_) connection_.commit();
    done_ = true;
    putBack();
}

void TransactionScope::rollback() {
    if (started_ && !done_) connection_.rollback();
    done_ = true;
    putBack();
}

void TransactionScope::putBack() {
    if (!setAside_) return;
    setAside_ = false;
    connection_.restoreTransaction();
}

}  // namespace vrx
