#include "anweisung.h"

#include <algorithm>

namespace Gedcomimport {

// ---- writer thread ----

namespace {
constexpr size_t StapelZeilen = 4096;
constexpr size_t StapelBytes = size_t(1) << 20;
constexpr size_t HoechstensUnterwegs = 3;   // batches handed over but not written
}

Schreibfaden::Schreibfaden(db::Database& d) : h_(d.handle())
{
    t_ = std::thread([this] { lauf(); });
}

Schreibfaden::~Schreibfaden()
{
    stoppen();
    for (Art& a : arten_)
        if (a.mehrfach)
            sqlite3_finalize(a.mehrfach);
}

namespace {

// "INSERT ... VALUES (?1, ..., ?n, literals)" for `zeilen` rows: the tuple repeated, its
// parameter numbers shifted by n per row. Empty when the statement is no such insert.
QByteArray mehrzeilig(const QByteArray& sql, int n, int zeilen)
{
    if (!sql.trimmed().toUpper().startsWith("INSERT"))
        return {};
    const qsizetype v = sql.toUpper().lastIndexOf("VALUES");
    if (v < 0)
        return {};
    const QByteArray tupel = sql.mid(v + 6).trimmed();
    if (!tupel.startsWith('(') || !tupel.endsWith(')'))
        return {};
    QByteArray out = sql.left(v + 6) + ' ';
    for (int r = 0; r < zeilen; ++r) {
        if (r > 0)
            out += ',';
        bool zitat = false;
        for (qsizetype i = 0; i < tupel.size(); ++i) {
            const char c = tupel[i];
            if (c == '\'')
                zitat = !zitat;
            if (zitat || c != '?') {
                out += c;
                continue;
            }
            qsizetype e = i + 1;
            while (e < tupel.size() && tupel[e] >= '0' && tupel[e] <= '9')
                ++e;
            if (e == i + 1)
                return {};   // unnumbered parameters are not shifted
            out += '?' + QByteArray::number(tupel.mid(i + 1, e - i - 1).toInt() + r * n);
            i = e - 1;
        }
    }
    return out;
}

QString tabelleVon(const QByteArray& sql)
{
    const QList<QByteArray> w = sql.simplified().split(' ');
    for (qsizetype i = 0; i + 1 < w.size(); ++i) {
        const QByteArray u = w[i].toUpper();
        if (u == "INTO" || (u == "UPDATE" && w[i + 1].toUpper() != "OR") || (u == "FAIL" && i >= 2 && w[i - 2].toUpper() == "UPDATE"))
            return QString::fromUtf8(w[i + 1]).section(QLatin1Char('('), 0, 0).toLower();
    }
    return QString::fromUtf8(sql);
}

}  // namespace

int Schreibfaden::anmelden(sqlite3_stmt* s)
{
    Art a;
    a.einzeln = s;
    const QByteArray sql(sqlite3_sql(s));
    const QString t = tabelleVon(sql);
    a.tabelle = int(tabellen_.indexOf(t));
    if (a.tabelle < 0) {
        a.tabelle = int(tabellen_.size());
        tabellen_ << t;
        jeTabelle_.emplace_back();
    }
    const int n = sqlite3_bind_parameter_count(s);
    const int zeilen = n <= 8 ? 32 : 16;
    const QByteArray mehr = n > 0 ? mehrzeilig(sql, n, zeilen) : QByteArray();
    if (!mehr.isEmpty() && sqlite3_prepare_v3(h_, mehr.constData(), -1, SQLITE_PREPARE_PERSISTENT, &a.mehrfach, nullptr) == SQLITE_OK &&
        sqlite3_bind_parameter_count(a.mehrfach) == n * zeilen) {
        a.zeilen = zeilen;
    } else if (a.mehrfach) {
        sqlite3_finalize(a.mehrfach);
        a.mehrfach = nullptr;
    }
    arten_.push_back(a);
    return int(arten_.size() - 1);
}

void Schreibfaden::zeile(int art, const Wert* werte, quint32 anzahl, const char* const* texte)
{
    Stapel& b = aktuell_;
    const quint32 erster = quint32(b.werte.size());
    for (quint32 k = 0; k < anzahl; ++k) {
        Wert w = werte[k];
        if (w.art == Wert::Text) {
            w.off = quint32(b.bytes.size());
            b.bytes.append(texte[k], w.len);
        }
        b.werte.push_back(w);
    }
    b.zeilen.push_back(Zeile{art, erster, anzahl});
    if (b.zeilen.size() >= StapelZeilen || b.bytes.size() >= StapelBytes)
        abgeben();
}

void Schreibfaden::abgeben()
{
    std::unique_lock<std::mutex> l(m_);
    cv_.wait(l, [this] { return schlange_.size() < HoechstensUnterwegs || fehler_ || ende_; });
    if (fehler_)
        throw db::Error{fehlernr_, fehlertext_};
    if (ende_)
        return;
    std::unique_ptr<Stapel> neu;
    if (!frei_.empty()) {
        neu = std::move(frei_.back());
        frei_.pop_back();
    } else {
        neu = std::make_unique<Stapel>();
    }
    std::swap(*neu, aktuell_);
    schlange_.push_back(std::move(neu));
    cv_.notify_all();
}

void Schreibfaden::warten()
{
    if (!aktuell_.zeilen.empty())
        abgeben();
    std::unique_lock<std::mutex> l(m_);
    cv_.wait(l, [this] { return (schlange_.empty() && !beschaeftigt_) || fehler_ || ende_; });
    if (fehler_)
        throw db::Error{fehlernr_, fehlertext_};
}

void Schreibfaden::stoppen()
{
    {
        std::lock_guard<std::mutex> l(m_);
        ende_ = true;
        schlange_.clear();
        cv_.notify_all();
    }
    if (t_.joinable())
        t_.join();
    aktuell_ = Stapel{};
}

void Schreibfaden::lauf()
{
    for (;;) {
        std::unique_ptr<Stapel> b;
        {
            std::unique_lock<std::mutex> l(m_);
            cv_.wait(l, [this] { return !schlange_.empty() || ende_; });
            if (ende_)
                return;
            b = std::move(schlange_.front());
            schlange_.pop_front();
            beschaeftigt_ = true;
        }
        if (!fehler_)
            schreiben(*b);
        b->zeilen.clear();
        b->werte.clear();
        b->bytes.clear();
        std::lock_guard<std::mutex> l(m_);
        frei_.push_back(std::move(b));
        beschaeftigt_ = false;
        cv_.notify_all();
    }
}

void Schreibfaden::fehlschlag(int rc, const QString& text)
{
    int nr = db::ErrGeneral;
    if ((rc & 0xff) == SQLITE_CONSTRAINT)
        nr = db::ErrDuplicateKey;
    else if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED || (rc & 0xff) == SQLITE_READONLY)
        nr = db::ErrLocked;
    std::lock_guard<std::mutex> l(m_);
    fehler_ = true;
    fehlernr_ = nr;
    fehlertext_ = text;
}

bool Schreibfaden::ausfuehren(sqlite3_stmt* s, sqlite3_stmt* fuerText)
{
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    }
    sqlite3_reset(s);
    if (rc == SQLITE_DONE)
        return true;
    fehlschlag(rc, QString::fromUtf8(sqlite3_errmsg(h_)) + QStringLiteral(" (") + QString::fromUtf8(sqlite3_sql(fuerText)) +
                       QLatin1Char(')'));
    return false;
}

// The rows of one table keep their order; the tables are written one after the other, and
// consecutive rows of one insert go in as one statement. False at the first failed row.
bool Schreibfaden::zeilenSchreiben(Stapel& b)
{
    for (auto& v : jeTabelle_)
        v.clear();
    for (size_t i = 0; i < b.zeilen.size(); ++i)
        jeTabelle_[size_t(arten_[size_t(b.zeilen[i].art)].tabelle)].push_back(quint32(i));
    const auto binden = [&](sqlite3_stmt* s, int basis, const Zeile& z) {
        for (quint32 k = 0; k < z.anzahl; ++k) {
            const Wert& w = b.werte[z.erster + k];
            const int i = basis + int(k) + 1;
            switch (w.art) {
            case Wert::Null: sqlite3_bind_null(s, i); break;
            case Wert::Ganz: sqlite3_bind_int64(s, i, w.ganz); break;
            case Wert::Zahl: sqlite3_bind_double(s, i, w.zahl); break;
            case Wert::Text: sqlite3_bind_text(s, i, b.bytes.data() + w.off, int(w.len), SQLITE_STATIC); break;
            }
        }
    };
    for (const auto& liste : jeTabelle_) {
        size_t k = 0;
        while (k < liste.size()) {
            const Zeile& z = b.zeilen[liste[k]];
            const Art& a = arten_[size_t(z.art)];
            size_t lauf = 1;
            while (k + lauf < liste.size() && b.zeilen[liste[k + lauf]].art == z.art)
                ++lauf;
            size_t j = k;
            if (a.mehrfach) {
                for (; j + size_t(a.zeilen) <= k + lauf; j += size_t(a.zeilen)) {
                    for (int r = 0; r < a.zeilen; ++r) {
                        const Zeile& zr = b.zeilen[liste[j + size_t(r)]];
                        binden(a.mehrfach, r * int(zr.anzahl), zr);
                    }
                    if (!ausfuehren(a.mehrfach, a.einzeln))
                        return false;
                }
            }
            for (; j < k + lauf; ++j) {
                binden(a.einzeln, 0, b.zeilen[liste[j]]);
                if (!ausfuehren(a.einzeln, a.einzeln))
                    return false;
            }
            k += lauf;
        }
    }
    return true;
}

void Schreibfaden::schreiben(Stapel& b)
{
    zeilenSchreiben(b);
    // the texts of this batch go away: no statement may keep pointing at them
    for (const Art& a : arten_) {
        sqlite3_clear_bindings(a.einzeln);
        if (a.mehrfach)
            sqlite3_clear_bindings(a.mehrfach);
    }
}

void utf8Anhaengen(QStringView v, std::string& ziel)
{
    // at most three bytes per UTF-16 unit, written straight into the buffer
    const size_t anfang = ziel.size();
    const char16_t* p = v.utf16();
    const qsizetype n = v.size();
    ziel.resize(anfang + size_t(3 * n));
    char* o = ziel.data() + anfang;
    for (qsizetype k = 0; k < n; ++k) {
        char32_t c = p[k];
        if (c < 0x80) {
            *o++ = char(c);
            continue;
        }
        if (QChar::isHighSurrogate(c) && k + 1 < n && QChar::isLowSurrogate(p[k + 1]))
            c = QChar::surrogateToUcs4(char16_t(c), p[++k]);
        else if (QChar::isSurrogate(c))
            c = 0xFFFD;
        if (c < 0x800) {
            *o++ = char(0xC0 | (c >> 6));
        } else if (c < 0x10000) {
            *o++ = char(0xE0 | (c >> 12));
            *o++ = char(0x80 | ((c >> 6) & 0x3F));
        } else {
            *o++ = char(0xF0 | (c >> 18));
            *o++ = char(0x80 | ((c >> 12) & 0x3F));
            *o++ = char(0x80 | ((c >> 6) & 0x3F));
        }
        *o++ = char(0x80 | (c & 0x3F));
    }
    ziel.resize(size_t(o - ziel.data()));
}

std::string utf8(QStringView v)
{
    std::string s;
    utf8Anhaengen(v, s);
    return s;
}

// ---- statements ----

Anweisung::Anweisung(db::Database& d, const char* sql, Schreibfaden* faden) : h_(d.handle()), faden_(faden)
{
    const int rc = sqlite3_prepare_v3(h_, sql, -1, SQLITE_PREPARE_PERSISTENT, &s_, nullptr);
    if (rc != SQLITE_OK)
        throw db::Error{db::ErrGeneral, QString::fromUtf8(sqlite3_errmsg(h_)) + QStringLiteral(" (") +
                                            QString::fromUtf8(sql) + QLatin1Char(')')};
    puffer_.resize(size_t(sqlite3_bind_parameter_count(s_)) + 1);
    werte_.resize(puffer_.size());
    texte_.resize(puffer_.size());
    if (faden_)
        art_ = faden_->anmelden(s_);
}

Anweisung::~Anweisung()
{
    if (s_)
        sqlite3_finalize(s_);
}

void Anweisung::fehler(int rc) const
{
    const QString msg = QString::fromUtf8(sqlite3_errmsg(h_));
    int nr = db::ErrGeneral;
    if ((rc & 0xff) == SQLITE_CONSTRAINT)
        nr = db::ErrDuplicateKey;
    else if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED || (rc & 0xff) == SQLITE_READONLY)
        nr = db::ErrLocked;
    throw db::Error{nr, msg + QStringLiteral(" (") + QString::fromUtf8(sqlite3_sql(s_)) + QLatin1Char(')')};
}

Anweisung& Anweisung::bind(int i, qint64 v)
{
    if (faden_) {
        if (size_t(i) < werte_.size())
            werte_[size_t(i)] = Schreibfaden::Wert::alsGanz(v);
        return *this;
    }
    sqlite3_bind_int64(s_, i, v);
    return *this;
}

Anweisung& Anweisung::bind(int i, double v)
{
    if (faden_) {
        if (size_t(i) < werte_.size())
            werte_[size_t(i)] = Schreibfaden::Wert::alsZahl(v);
        return *this;
    }
    sqlite3_bind_double(s_, i, v);
    return *this;
}

Anweisung& Anweisung::bind(int i, QStringView v)
{
    if (size_t(i) >= puffer_.size())
        return *this;
    std::string& b = puffer_[size_t(i)];
    b.clear();
    utf8Anhaengen(v, b);
    return gebunden(i, b);
}

Anweisung& Anweisung::bind(int i, const std::string& utf8)
{
    if (size_t(i) >= puffer_.size())
        return *this;
    return gebunden(i, utf8);
}

Anweisung& Anweisung::gebunden(int i, const std::string& b)
{
    texte_[size_t(i)] = b.data();
    if (faden_) {
        werte_[size_t(i)] = Schreibfaden::Wert::alsText(quint32(b.size()));
        return *this;
    }
    sqlite3_bind_text(s_, i, b.data(), int(b.size()), SQLITE_STATIC);
    return *this;
}

Anweisung& Anweisung::bindNull(int i)
{
    if (faden_) {
        if (size_t(i) < werte_.size())
            werte_[size_t(i)] = {};
        return *this;
    }
    sqlite3_bind_null(s_, i);
    return *this;
}

void Anweisung::ausfuehren()
{
    if (faden_) {
        faden_->zeile(art_, werte_.data() + 1, quint32(werte_.size() - 1), texte_.data() + 1);
        return;
    }
    int rc;
    while ((rc = sqlite3_step(s_)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        sqlite3_reset(s_);
        fehler(rc);
    }
    sqlite3_reset(s_);
}

bool Anweisung::naechste()
{
    const int rc = sqlite3_step(s_);
    if (rc == SQLITE_ROW)
        return true;
    sqlite3_reset(s_);
    if (rc != SQLITE_DONE)
        fehler(rc);
    return false;
}

void Anweisung::reset()
{
    sqlite3_reset(s_);
}

qint64 Anweisung::ganz(int spalte) const
{
    return sqlite3_column_int64(s_, spalte);
}

double Anweisung::zahl(int spalte) const
{
    return sqlite3_column_double(s_, spalte);
}

QString Anweisung::text(int spalte) const
{
    const void* p = sqlite3_column_text16(s_, spalte);
    if (!p)
        return QString();
    return QString(static_cast<const QChar*>(p), sqlite3_column_bytes16(s_, spalte) / 2);
}

bool Anweisung::istNull(int spalte) const
{
    return sqlite3_column_type(s_, spalte) == SQLITE_NULL;
}

QStringList indizesAbnehmen(db::Database& d, const QStringList& tabellen, const QStringList& behalten)
{
    QStringList sql, namen;
    {
        Anweisung q(d, "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
                       "AND tbl_name = ?1 COLLATE NOCASE AND upper(substr(sql, 1, 13)) <> 'CREATE UNIQUE'");
        for (const QString& t : tabellen) {
            q.bind(1, t);
            while (q.naechste()) {
                if (behalten.contains(q.text(0), Qt::CaseInsensitive))
                    continue;
                namen << q.text(0);
                sql << q.text(1);
            }
        }
    }
    for (const QString& n : namen) {
        const QByteArray s = (QStringLiteral("DROP INDEX \"") + QString(n).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                              QLatin1Char('"')).toUtf8();
        pragma(d, s.constData());
    }
    return sql;
}

void indizesAnlegen(db::Database& d, const QStringList& sql)
{
    for (const QString& s : sql)
        pragma(d, s.toUtf8().constData());
}

void ohneBenachrichtigung(db::Database& d)
{
    sqlite3_update_hook(d.handle(), nullptr, nullptr);
    sqlite3_set_authorizer(d.handle(), nullptr, nullptr);
}

void pragma(db::Database& d, const char* sql)
{
    char* err = nullptr;
    if (sqlite3_exec(d.handle(), sql, nullptr, nullptr, &err) != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : "error");
        sqlite3_free(err);
        throw db::Error{db::ErrGeneral, msg};
    }
}

}  // namespace Gedcomimport
