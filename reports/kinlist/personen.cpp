/*
 * Answers the list window's questions about persons and families by passing them to the record
 * layer. The list functions differ just in the filter they build; liste runs it and copies text
 * and number of each hit into the window's own row type.
 */
#include "personen.h"

#include "base/saetze/bilder.h"
#include "base/saetze/familie_satz.h"
#include "base/saetze/personen.h"

namespace Kinlist {

namespace {

std::vector<Personeneintrag> liste(db::Database& kd, const Saetze::Personenfilter& f)
{
    std::vector<Personeneintrag> r;
    for (const Saetze::Eintrag& e : f.liste(kd))
        r.push_back({e.text, e.nummer});
    return r;
}

}  // namespace

std::vector<Personeneintrag> personen(db::Database& kd, const Saetze::Personenfilter::Zeile& f)
{
    // Each sex box adds its own condition: with both checked nobody passes.
    Saetze::Personenfilter::Zeile z = f;
    // The filter is built from a copy with both sex boxes off, and the caller's boxes are read
    // from f, which stays unchanged.
    z.maenner = z.frauen = false;
    Saetze::Personenfilter p(z);
    if (f.maenner)
        p.geschlecht(QStringLiteral("M"));
    if (f.frauen)
        p.geschlecht(QStringLiteral("W"));
    return liste(kd, p);
}

std::vector<Personeneintrag> alle_personen(db::Database& kd)
{
    return liste(kd, Saetze::Personenfilter());
}

std::vector<Personeneintrag> markierte_personen(db::Database& kd)
{
    return liste(kd, Saetze::Personenfilter().gewaehlt(true));
}

void markierungen_aufheben(db::Database& kd)
{
    Saetze::Personen::alle_waehlen(kd, Saetze::Personenfilter().gewaehlt(true), false);
}

bool person_vorhanden(db::Database& kd, qint64 person)
{
    return Saetze::Personen::vorhanden(kd, person);
}

std::optional<Familienvorgabe> familienvorgabe(db::Database& kd, qint64 familie)
{
    const std::optional<Saetze::Familie> f = Saetze::Familien::lesen(kd, familie);
    if (!f)
        return std::nullopt;
    Familienvorgabe v;
    v.text = f->text;
    v.startperson = f->tafel_eins;
    // Without a picture record bilddatei stays nullopt, while a record with blank parts gives an
    // empty string. Folder and file are joined as they are, with no separator put between them.
    if (const std::optional<Saetze::Bilder::Ablage> b = Saetze::Bilder::ablage(kd, f->bild))
        v.bilddatei = b->pfad.trimmed() + b->datei.trimmed();
    return v;
}

}  // namespace Kinlist
