#include "console/dataservers/FrameJournalDesEvenements.h"

#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/drawing/GestionPngImage.h"
#include "CommunProduits/Affichage/drawing/VWPngImage.h"
#include "mail/assistance/CourrierAssistanceUtile.h"
#include "CommunProduits/Affichage/ecransprincipaux/FrameConfigMaj.h"
#include "CommunProduits/Affichage/forms/VWBoiteDeDialogue.h"
#include "CommunProduits/Affichage/forms/VWControlsUtils.h"
#include "CommunProduits/Affichage/forms/VWFichePatience.h"
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "CommunProduits/Affichage/html/VWHTMLUtils.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "application/identite/AnnexeJournalEvenement.h"
#include "core/Exception.h"
#include "core/ResourceString.h"
#include "core/execution/Attente.h"
#include "serialisation/xml/XMLUtils.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>
#include <ctime>

VW_RESOURCESTRING(SJeTitreDate, "Date");
VW_RESOURCESTRING(SJeTitreNiveau, "Niv.");
VW_RESOURCESTRING(SJeTitreCategorie, "Catégorie");
VW_RESOURCESTRING(SJeTitreMessage, "Message");
VW_RESOURCESTRING(SJeInformation, "Information");
VW_RESOURCESTRING(SJeAvertissement, "Avertissement");
VW_RESOURCESTRING(SJeErreur, "Erreur");
VW_RESOURCESTRING(SJeRafraichir, "Rafraîchir");
VW_RESOURCESTRING(SJePrecedents, "Précédents");
VW_RESOURCESTRING(SJeSuivants, "Suivants");
VW_RESOURCESTRING(SJeAssistance, "Envoyer le journal d'évènements à l'assistance d'VELLORIA WORKS");
VW_RESOURCESTRING(SJeAucunEvenement, "Aucun évènement à afficher.");
VW_RESOURCESTRING(SJeTitreFiche, "Journal des événements");
VW_RESOURCESTRING(SJeFermer, "Fermer");

namespace {

constexpr int32_t LargeurHintHtml = 700;
// the category column: the blank either side of its text, and how wide the categories may make it
constexpr int32_t MargeTexteCategorie = 10;
constexpr int32_t LargeurMaxCategorie = 160;

TNoeudDOM Racine(const TDocumentDOM& ADocument)
{
    const TNoeudDOM racine = ADocument.DocumentElement();
    return racine && racine.NodeName() == QLatin1String("ROOT") ? racine : TNoeudDOM();
}

// The events of a journal, as "EVENTS/EVENT" selects them under the root, in document order,
// walked without an XPath selection (a journal holds thousands).
template <class F>
void ParcourirEvenements(const TDocumentDOM& ADocument, F&& AFaire)
{
    const TNoeudDOM racine = Racine(ADocument);
    if (!racine) return;
    for (TNoeudDOM liste = racine.FirstChild(); liste; liste.AllerAuSuivant()) {
        if (!liste.EstElementSansEspaceNomme(QLatin1StringView("EVENTS"))) continue;
        for (TNoeudDOM e = liste.FirstChild(); e; e.AllerAuSuivant())
            if (e.EstElementSansEspaceNomme(QLatin1StringView("EVENT"))) AFaire(e);
    }
}

int32_t CompterEvenements(const TDocumentDOM& ADocument)
{
    int32_t n = 0;
    ParcourirEvenements(ADocument, [&n](const TNoeudDOM&) { ++n; });
    return n;
}

bool AJournalSuivant(const TDocumentDOM& ADocument)
{
    const TNoeudDOM racine = Racine(ADocument);
    return racine && TXMLUtils::ValeurTexte(racine, QStringLiteral("JOURNALSUIVANT"), QString()) == QLatin1String("true");
}

} // namespace

TDocumentDOM LireDocumentJournal(const QByteArray& AOctets)
{
    if (AOctets.isEmpty() || AOctets.size() > LimitesJournalEvenements::TailleMaxDocument) return {};
    try {
        // the depth counted by the parser itself: no other pass over a large journal
        return TDocumentDOM::Charger(AOctets, LimitesJournalEvenements::ProfondeurMaxDocument);
    } catch (const std::exception&) {
        return {};
    }
}

namespace {

// A journal's text as its bytes are read: empty past the size limit, in UTF-8, without its
// declaration. The text is already decoded, so a declared encoding other than UTF-8 no longer
// holds: the declaration (after a byte-order mark, if any) is left out of the bytes rather than
// cut from them afterwards, one copy of a large page. Only "<?xml" followed by a blank or "?" is
// a declaration; another processing instruction first stays.
QByteArray OctetsJournal(const QString& ATexte)
{
    // the limit on the UTF-16 text first: its UTF-8 form is never smaller than half of it
    if (int64_t(ATexte.size()) > LimitesJournalEvenements::TailleMaxDocument) return {};
    QStringView texte(ATexte);
    if (texte.startsWith(QChar(0xFEFF))) texte = texte.sliced(1);
    if (texte.startsWith(u"<?xml") && texte.size() > 5 && (texte[5] == u'?' || texte[5].unicode() <= 32)) {
        const qsizetype fin = texte.indexOf(u"?>", 5);
        if (fin > 0) texte = texte.sliced(fin + 2);
    }
    return texte.toUtf8();
}

} // namespace

TDocumentDOM LireDocumentJournal(const QString& ATexte)
{
    return LireDocumentJournal(OctetsJournal(ATexte));
}

// ---------------------------------------------------------------- the page

TPageJournalEvenements::TPageJournalEvenements(THorloge AHorloge) : FHorloge(std::move(AHorloge))
{
    if (!FHorloge) FHorloge = [] { return TickCourantMs(); };
}

void TPageJournalEvenements::Reinitialiser()
{
    FDebuts = {0};
    FPage = 0;
}

bool TPageJournalEvenements::PagePrecedente()
{
    if (FPage <= 0) return false;
    --FPage;
    return true;
}

bool TPageJournalEvenements::PageSuivante()
{
    if (!SuivanteConnue()) return false;
    ++FPage;
    return true;
}

namespace {

// The events a journal's text holds, as ParcourirEvenements finds them in its tree: the EVENT
// children of the EVENTS children of the root ROOT, none of them in a namespace. A namespace named
// down to the events' level (where an event's bytes would lose it) is noted: the journal is then
// read whole.
class TReleveEvenements : public TDocumentDOM::TObservateurBalayage
{
public:
    explicit TReleveEvenements(std::vector<std::pair<qsizetype, qsizetype>>& APlages) : FPlages(APlages) {}

    void Debut(int32_t AProfondeur, QLatin1StringView ANomLocal, bool ANomme, qsizetype ADebut) override
    {
        if (ANomme) {
            // the journal is read whole after (a stopped walk answers false): nothing more to find
            Arreter = true;
            return;
        }
        if (AProfondeur == 1)
            FRacine = ANomLocal == QLatin1StringView("ROOT");
        else if (AProfondeur == 2)
            FDansListe = FRacine && ANomLocal == QLatin1StringView("EVENTS");
        else if (AProfondeur == 3 && FDansListe && ANomLocal == QLatin1StringView("EVENT"))
            FDebutEvenement = ADebut;
    }
    void Fin(int32_t AProfondeur, qsizetype AFin) override
    {
        if (AProfondeur == 3 && FDebutEvenement >= 0) {
            FPlages.emplace_back(FDebutEvenement, AFin);
            FDebutEvenement = -1;
        } else if (AProfondeur == 2) {
            FDansListe = false;
        }
    }

private:
    std::vector<std::pair<qsizetype, qsizetype>>& FPlages;
    bool FRacine = false;
    bool FDansListe = false;
    qsizetype FDebutEvenement = -1;
};

// The events of a block of rows are built together when one of them is first asked for: a screen
// of the list shows a few dozen rows of a page's hundreds.
constexpr size_t TailleBlocEvenements = 32;

} // namespace

bool TPageJournalEvenements::LireJournal(ISourceJournalEvenements* ASource, ISourceTexteJournalEvenements* ATexte,
                                         const QStringList& ACategories, int32_t AIndice, TJournalLu& AJournal)
{
    AJournal = TJournalLu();
    if (!ATexte) {
        AJournal.Document = ASource->GetJournal(ACategories, AIndice);
        if (AJournal.Document.EstNil() || !Racine(AJournal.Document)) return false;
        AJournal.Nombre = CompterEvenements(AJournal.Document);
        return true;
    }
    QString texte;
    if (!ATexte->GetTexteJournal(ACategories, AIndice, texte)) return false;
    AJournal.Octets = OctetsJournal(texte);
    texte = QString();
    const QByteArray& octets = AJournal.Octets;
    if (octets.isEmpty() || octets.size() > LimitesJournalEvenements::TailleMaxDocument) return false;
    TReleveEvenements releve(AJournal.Plages);
    bool direct = false;
    try {
        // the whole journal is parsed and checked, its tree is not made
        direct = TDocumentDOM::Balayer(octets, LimitesJournalEvenements::ProfondeurMaxDocument, 3, releve);
    } catch (const std::exception&) {
        return false;
    }
    if (!direct) {
        // namespaces or another encoding: the events are not the bytes' own, the whole tree is made
        AJournal.Plages.clear();
        AJournal.Document = LireDocumentJournal(octets);
        AJournal.Octets = QByteArray();
        if (AJournal.Document.EstNil() || !Racine(AJournal.Document)) return false;
        AJournal.Nombre = CompterEvenements(AJournal.Document);
        return true;
    }
    // the rest of the journal (its root, JOURNALSUIVANT) read as a document of its own
    // made in one block: the pieces are mostly the line ends between events, one per event
    const auto pieces = [&](auto AAjouter) {
        qsizetype position = 0;
        for (const auto& [debut, fin] : AJournal.Plages) {
            AAjouter(position, std::max<qsizetype>(debut - position, 0));
            position = std::max(position, fin);
        }
        AAjouter(position, std::max<qsizetype>(octets.size() - position, 0));
    };
    qsizetype taille = 0;
    pieces([&](qsizetype, qsizetype ALongueur) { taille += ALongueur; });
    QByteArray reste(taille, Qt::Uninitialized);
    char* sortie = reste.data();
    pieces([&](qsizetype ADebut, qsizetype ALongueur) {
        std::memcpy(sortie, octets.constData() + ADebut, size_t(ALongueur));
        sortie += ALongueur;
    });
    AJournal.Document = LireDocumentJournal(reste);
    if (AJournal.Document.EstNil() || !Racine(AJournal.Document)) return false;
    AJournal.Nombre = int32_t(AJournal.Plages.size());
    if (AJournal.Nombre == 0) AJournal.Octets = QByteArray();
    return true;
}

bool TPageJournalEvenements::Charger(ISourceJournalEvenements* ASource, const QStringList& ACategories)
{
    FJournaux.clear();
    FPlages.clear();
    FEvenements.clear();
    FAvecDocument = false;
    FInterrompue = false;
    FNbJournauxLus = 0;
    if (!ASource) return false;
    const RefPtr<ISourceTexteJournalEvenements> texte = Interroger<ISourceTexteJournalEvenements>(ASource);
    ISourceTexteJournalEvenements* sourceTexte = texte.Get();
    if (FPage >= FDebuts.size()) FPage = int32_t(FDebuts.size()) - 1;
    // the dates of the page in the zone of now, read once for its cells
    TexteEvenementJournal::LireFuseauLocal();
    const int64_t debut = FHorloge();
    try {
        int32_t i = FDebuts[FPage];
        TJournalLu premier;
        const bool lu = LireJournal(ASource, sourceTexte, ACategories, i, premier);
        ++FNbJournauxLus;
        if (!lu) return false;
        int32_t total = premier.Nombre;
        FJournaux.push_back(std::move(premier));
        const bool derniereConnue = FDebuts.size() == FPage + 1;
        const int32_t successeur = derniereConnue ? -1 : FDebuts[FPage + 1];
        int32_t debutSuivante = -1;
        TDocumentDOM dernier = FJournaux.back().Document;
        while (AJournalSuivant(dernier)) {
            // a server that always says "more" must not hold the console
            if (FNbJournauxLus >= LimitesJournalEvenements::NbJournauxMaxParPage ||
                FHorloge() - debut >= LimitesJournalEvenements::DureeMaxPageMs) {
                FInterrompue = true;
                debutSuivante = i + 1;
                break;
            }
            ++i;
            if (!derniereConnue && i >= successeur) {
                debutSuivante = successeur;
                break;
            }
            TJournalLu journal;
            const bool suivantLu = LireJournal(ASource, sourceTexte, ACategories, i, journal);
            ++FNbJournauxLus;
            if (!suivantLu) {
                FJournaux.clear();
                return false;
            }
            const int32_t n = journal.Nombre;
            if (derniereConnue && n > 0 && total + n > LimitesJournalEvenements::NbEvenementsParPage) {
                debutSuivante = i;
                break;
            }
            dernier = journal.Document;
            if (n > 0) {
                FJournaux.push_back(std::move(journal));
                total += n;
            }
        }
        while (FDebuts.size() > FPage + 1) FDebuts.removeLast();
        if (debutSuivante >= 0) FDebuts.append(debutSuivante);
        // each later journal goes before the earlier ones, as its events are older; the events
        // read from a text are built when their rows are asked for
        FEvenements.reserve(size_t(total));
        FPlages.reserve(size_t(total));
        for (size_t j = FJournaux.size(); j-- > 0;) {
            const TJournalLu& journal = FJournaux[j];
            if (journal.Plages.empty()) {
                ParcourirEvenements(journal.Document, [this](const TNoeudDOM& AEvenement) {
                    FEvenements.push_back(AEvenement);
                    FPlages.push_back({});
                });
                continue;
            }
            for (const auto& [d, f] : journal.Plages) {
                FEvenements.emplace_back();
                FPlages.push_back({int32_t(j), d, f});
            }
        }
        FAvecDocument = true;
        return true;
    } catch (const std::exception&) {
        FJournaux.clear();
        FPlages.clear();
        FEvenements.clear();
        return false;
    }
}

void TPageJournalEvenements::ConstruireEvenements(size_t AIndice) const
{
    // blocks of rows from the top of the page, where the list shows it first
    const size_t n = FEvenements.size(), rang = n - 1 - AIndice;
    const size_t premierRang = rang - rang % TailleBlocEvenements;
    const size_t debut = n - std::min(n, premierRang + TailleBlocEvenements), fin = n - premierRang;
    static constexpr QByteArrayView Ouverture("<EVENTS>"), Fermeture("</EVENTS>");
    // the events that would take the block past the size of a readable document are made alone:
    // each one fits, as its journal did
    std::vector<size_t> construits, seuls;
    qsizetype taille = Ouverture.size() + Fermeture.size();
    for (size_t k = debut; k < fin; ++k) {
        const TPlageEvenement& p = FPlages[k];
        if (p.Journal < 0 || FEvenements[k]) continue;
        if (taille + (p.Fin - p.Debut) > LimitesJournalEvenements::TailleMaxDocument) {
            seuls.push_back(k);
            continue;
        }
        taille += p.Fin - p.Debut;
        construits.push_back(k);
    }
    const auto placer = [this](const TDocumentDOM& ABloc, const size_t* AIndices, size_t ANombre) {
        size_t k = 0;
        for (TNoeudDOM e = ABloc.DocumentElement().FirstChild(); e && k < ANombre; e.AllerAuSuivant())
            if (e.EstElementSansEspaceNomme(QLatin1StringView("EVENT"))) FEvenements[AIndices[k++]] = e;
    };
    const auto construireSeul = [&](size_t k) {
        const TPlageEvenement& p = FPlages[k];
        QByteArray seul;
        seul.reserve(Ouverture.size() + (p.Fin - p.Debut) + Fermeture.size());
        seul.append(Ouverture).append(FJournaux[size_t(p.Journal)].Octets.constData() + p.Debut, p.Fin - p.Debut).append(Fermeture);
        const TDocumentDOM document = LireDocumentJournal(seul);
        if (!document.EstNil()) placer(document, &k, 1);
    };
    if (!construits.empty()) {
        QByteArray texte;
        texte.reserve(taille);
        texte.append(Ouverture);
        for (const size_t k : construits) {
            const TPlageEvenement& p = FPlages[k];
            texte.append(FJournaux[size_t(p.Journal)].Octets.constData() + p.Debut, p.Fin - p.Debut);
        }
        texte.append(Fermeture);
        // each event's bytes are a whole element of a journal read and checked: together they are a
        // document again
        const TDocumentDOM bloc = LireDocumentJournal(texte);
        texte = QByteArray();
        if (bloc.EstNil()) {
            // one event that cannot be made hides no other
            for (const size_t k : construits) construireSeul(k);
        } else {
            placer(bloc, construits.data(), construits.size());
        }
    }
    for (const size_t k : seuls) construireSeul(k);
    // an event that could not be made shows nothing, and is not tried again at every paint
    for (const std::vector<size_t>* liste : {&construits, &seuls})
        for (const size_t k : *liste)
            if (!FEvenements[k]) FPlages[k].Journal = -1;
}

TNoeudDOM TPageJournalEvenements::Evenement(int32_t ARang) const
{
    const int32_t n = Nombre();
    if (ARang < 0 || ARang >= n) return {};
    const size_t i = size_t(n - 1 - ARang);
    if (!FEvenements[i] && FPlages[i].Journal >= 0) ConstruireEvenements(i);
    return FEvenements[i];
}

// ---------------------------------------------------------------- the texts

namespace TexteEvenementJournal {

QDateTime HeureLocale(const QDateTime& AMoment)
{
    // Qt's own conversion reads the zone's file again for every date (a system call per cell);
    // the C library's keeps what it read, and each page load reads it once more (LireFuseauLocal)
    const time_t secondes = time_t(AMoment.toSecsSinceEpoch());
    struct tm local{};
    if (int64_t(secondes) != AMoment.toSecsSinceEpoch() || !localtime_r(&secondes, &local)) return AMoment.toLocalTime();
    // the wall-clock time of the zone, held as UTC: the short form shows no zone
    return AMoment.toUTC().addSecs(local.tm_gmtoff);
}

void LireFuseauLocal()
{
    tzset();
}

QString Date(const TNoeudDOM& AEvenement)
{
    const TNoeudDOM date = AEvenement ? AEvenement.SelectNode(QStringLiteral("DATE")) : TNoeudDOM();
    if (date.EstNil()) return {};
    const QString texte = TXMLUtils::ValeurTexte(date, QString(), QString());
    const QDateTime d = QDateTime::fromString(texte.trimmed(), Qt::ISODateWithMs);
    if (!d.isValid()) return QStringLiteral("???");
    static const QLocale locale(QLocale::French, QLocale::France);
    // the locale's short form read once: Qt reads its pattern again for every date
    static const bool formeConnue = locale.dateTimeFormat(QLocale::ShortFormat) == QLatin1String("dd/MM/yyyy HH:mm");
    const QDateTime l = HeureLocale(d);
    if (!formeConnue || l.date().year() < 1000 || l.date().year() > 9999) return locale.toString(l, QLocale::ShortFormat);
    const QDate j = l.date();
    const QTime h = l.time();
    char forme[17];
    const auto deux = [&forme](int APosition, int AValeur) {
        forme[APosition] = char('0' + AValeur / 10);
        forme[APosition + 1] = char('0' + AValeur % 10);
    };
    deux(0, j.day());
    forme[2] = '/';
    deux(3, j.month());
    forme[5] = '/';
    deux(6, j.year() / 100);
    deux(8, j.year() % 100);
    forme[10] = ' ';
    deux(11, h.hour());
    forme[13] = ':';
    deux(14, h.minute());
    return QString::fromLatin1(forme, 16);
}

QString NomImageNiveau(const TNoeudDOM& AEvenement)
{
    const QString s = AEvenement ? TXMLUtils::ValeurTexte(AEvenement, QStringLiteral("STATUT"), QString()) : QString();
    if (s == QLatin1String("0")) return QStringLiteral("EvenementInformation");
    if (s == QLatin1String("1")) return QStringLiteral("EvenementAvertissement");
    if (s == QLatin1String("2")) return QStringLiteral("EvenementErreur");
    return {};
}

QString HintNiveau(const TNoeudDOM& AEvenement)
{
    const QString s = AEvenement ? TXMLUtils::ValeurTexte(AEvenement, QStringLiteral("STATUT"), QString()) : QString();
    if (s == QLatin1String("0")) return LoadResString(SJeInformation);
    if (s == QLatin1String("1")) return LoadResString(SJeAvertissement);
    if (s == QLatin1String("2")) return LoadResString(SJeErreur);
    return {};
}

QString Categorie(const TNoeudDOM& AEvenement)
{
    if (!AEvenement) return {};
    const TListeNoeudsDOM c = AEvenement.SelectNodes(QStringLiteral("CATEGORIE"));
    return c.Length() ? TXMLUtils::ValeurTexte(c.Item(c.Length() - 1), QStringLiteral("."), QString()) : QString();
}

QString Message(const TNoeudDOM& AEvenement)
{
    if (!AEvenement) return {};
    try {
        // only a journal event's class may be made from the name the server sent
        const RefPtr<IFSSerialisableXml> objet = TFSSerialisationXml::DeserialiserDepuisXml(AEvenement, IEvenementJournal::IID);
        if (const RefPtr<IEvenementJournal> evenement = Interroger<IEvenementJournal>(objet)) return evenement->GetTexte();
    } catch (const std::exception&) {
    }
    return TXMLUtils::ValeurTexte(AEvenement, QStringLiteral("MESSAGE"), QString());
}

QString MessageCellule(const TNoeudDOM& AEvenement)
{
    QString m = Message(AEvenement);
    m.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    return m;
}

QString HintMessage(const TNoeudDOM& AEvenement)
{
    const QString m = Message(AEvenement);
    if (m.contains(QLatin1String("<!DOCTYPE HTML"), Qt::CaseInsensitive)) return MarquerChaineHTML(m, LargeurHintHtml);
    return m;
}

} // namespace TexteEvenementJournal

// ---------------------------------------------------------------- the columns

namespace {

struct TypeDescriptionColonne
{
    const char* Cle;
    int32_t Largeur;
};

TypeDescriptionColonne Description(TypeColonneListeEvenements AColonne)
{
    switch (AColonne) {
    case TypeColonneListeEvenements::colDate: return {"Date", 120};
    case TypeColonneListeEvenements::colNiveau: return {"Niveau", 30};
    case TypeColonneListeEvenements::colCategorie: return {"Categorie", 60};
    case TypeColonneListeEvenements::colMessage: return {"Message", 500};
    }
    return {"", 0};
}

QString TitreColonne(TypeColonneListeEvenements AColonne)
{
    switch (AColonne) {
    case TypeColonneListeEvenements::colDate: return LoadResString(SJeTitreDate);
    case TypeColonneListeEvenements::colNiveau: return LoadResString(SJeTitreNiveau);
    case TypeColonneListeEvenements::colCategorie: return LoadResString(SJeTitreCategorie);
    case TypeColonneListeEvenements::colMessage: return LoadResString(SJeTitreMessage);
    }
    return {};
}

const TVWPngImage* ImageNiveau(const QString& ANom)
{
    static QHash<QString, std::shared_ptr<TVWPngImage>> images;
    if (ANom.isEmpty()) return nullptr;
    auto i = images.find(ANom);
    if (i == images.end()) {
        std::shared_ptr<TVWPngImage> image;
        try {
            image = ChargerPngRessource(ANom);
        } catch (const std::exception&) {
        }
        i = images.insert(ANom, image);
    }
    return i->get();
}

int32_t RangDonnees(TVWSkinListe* AListe, int32_t ARow)
{
    return AListe ? ARow - AListe->GetFixedRows() : -1;
}

} // namespace

TInfoColonneListeEvenements::TInfoColonneListeEvenements(TVWSkinListe* AListe, TFrameJournalDesEvenements* AFiche,
                                                         TypeColonneListeEvenements AColonne)
    : TVWInfoColonneClientGraphique(ParNom{}, AListe, {}, QString::fromLatin1(Description(AColonne).Cle),
                                    Description(AColonne).Largeur, QString()),
      FFiche(AFiche), FColonne(AColonne)
{
    Autorisee = true;
}

void TInfoColonneListeEvenements::DessinerCellule(int32_t, int32_t ARow, TRect& ARect, TListOkTDrawState AState)
{
    if (!Liste() || !FFiche) return;
    const int32_t rang = RangDonnees(FFiche->ListeEvenements, ARow);
    const TNoeudDOM e = FFiche->PageCourante().Evenement(rang);
    if (!e) return;
    // The list has just filled the cell with the ground of its state, the one these cells would
    // fill: drawn over it, but on a selected row, whose text colour is chosen against a ground of
    // its own.
    const TBrushStyle brosse = AState.Contient(TOkTDrawState::gdSelected) ? TBrushStyle::bsSolid : TBrushStyle::bsClear;
    if (FColonne == TypeColonneListeEvenements::colNiveau) {
        TypeResultatImageTexte r;
        Liste()->Dessin().DrawPicCell(r, ARect, ImageNiveau(TexteEvenementJournal::NomImageNiveau(e)), AState,
                                      TAlignment::taCenter, TVerticalAlignment::taVerticalCenter, QString(),
                                      TAlignment::taLeftJustify, {}, clNone, brosse);
        return;
    }
    TRect r;
    Liste()->Dessin().DrawStdCell(r, ARect, FFiche->TexteCellule(rang, FColonne), AState, TAlignment::taLeftJustify, {},
                                  clNone, brosse, TVerticalAlignment::taVerticalCenter, -1);
}

void TInfoColonneListeEvenements::DessinerCelluleTitre(int32_t, int32_t, TRect& ARect, TListOkTDrawState)
{
    if (!Liste()) return;
    TRect r;
    Liste()->Dessin().DrawTitle(r, ARect, TitreColonne(FColonne), QString());
}

// ---------------------------------------------------------------- the frame

TFrameJournalDesEvenements::TFrameJournalDesEvenements(QWidget* AOwner, TPageJournalEvenements::THorloge AHorloge)
    : inherited(AOwner), FPageJournal(std::move(AHorloge))
{
    setObjectName(QStringLiteral("TFrameJournalDesEvenements"));
    auto* colonne = new QVBoxLayout(Contenu());
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    FZoneHaut = new QWidget(Contenu());
    FZoneHaut->setObjectName(QStringLiteral("ZoneHaut"));
    auto* haut = new QVBoxLayout(FZoneHaut);
    haut->setContentsMargins(0, 0, 0, 0);
    colonne->addWidget(FZoneHaut);
    ListeEvenements = new TVWSkinListe(Contenu());
    ListeEvenements->setObjectName(QStringLiteral("ListeEvenements"));
    ListeEvenements->SetFixedCols(0);
    ListeEvenements->SetFixedRows(1);
    ListeEvenements->SetShowHintTitre(true);
    ListeEvenements->SetAvecBouton(TypeBoutonInterne::bRecherche, true);
    // the user sizes the columns; their layout is kept for the next time (SetPersistanceColonnes)
    ListeEvenements->SetOptions(ListeEvenements->GetOptions() + TListOptions{TListOption::goColSizing});
    ListeEvenements->SurAccederHint = [this](QObject*, int32_t ACol, int32_t ARow, const QString& ANomCol, int32_t&) {
        Q_UNUSED(ACol);
        for (int c = 0; c < 4; ++c)
            if (ANomCol == QLatin1String(Description(TypeColonneListeEvenements(c)).Cle))
                return ListeEvenementsSurAccederHint(RangDonnees(ListeEvenements, ARow), TypeColonneListeEvenements(c));
        return QString();
    };
    ListeEvenements->SurForcerHint = [](QObject*, int32_t, const QString& ANomCol) {
        return ANomCol == QLatin1String("Niveau") || ANomCol == QLatin1String("Message");
    };
    colonne->addWidget(ListeEvenements, 1);

    PanelBoutons = new QWidget(Contenu());
    PanelBoutons->setObjectName(QStringLiteral("PanelBoutons"));
    auto* bas = new QHBoxLayout(PanelBoutons);
    bas->setContentsMargins(4, 4, 4, 4);
    BtnRafraichir = new TVWButton(PanelBoutons);
    BtnRafraichir->setObjectName(QStringLiteral("BtnRafraichir"));
    BtnRafraichir->SetCaption(LoadResString(SJeRafraichir));
    BtnRafraichir->OnClick = TNotifyEvent::De<&TFrameJournalDesEvenements::BtnRafraichirClick>(this);
    bas->addWidget(BtnRafraichir);
    bas->addStretch(1);
    PanelNavigation = new QWidget(PanelBoutons);
    PanelNavigation->setObjectName(QStringLiteral("PanelNavigation"));
    auto* navigation = new QHBoxLayout(PanelNavigation);
    navigation->setContentsMargins(0, 0, 0, 0);
    BtnPrecedent = new TVWFlatBoutonImage(PanelNavigation);
    BtnPrecedent->setObjectName(QStringLiteral("BtnPrecedent"));
    BtnPrecedent->SetGlyphe(0xE9D6, clWindowText);
    BtnPrecedent->SetHint(LoadResString(SJePrecedents));
    BtnPrecedent->setFixedSize(28, 24);
    BtnPrecedent->OnClick = TNotifyEvent::De<&TFrameJournalDesEvenements::BtnPrecedentClick>(this);
    LabelIndex = new QLabel(PanelNavigation);
    LabelIndex->setObjectName(QStringLiteral("LabelIndex"));
    LabelIndex->setMinimumWidth(24);
    LabelIndex->setAlignment(Qt::AlignCenter);
    BtnSuivant = new TVWFlatBoutonImage(PanelNavigation);
    BtnSuivant->setObjectName(QStringLiteral("BtnSuivant"));
    BtnSuivant->SetGlyphe(0xE9D5, clWindowText);
    BtnSuivant->SetHint(LoadResString(SJeSuivants));
    BtnSuivant->setFixedSize(28, 24);
    BtnSuivant->OnClick = TNotifyEvent::De<&TFrameJournalDesEvenements::BtnSuivantClick>(this);
    navigation->addWidget(BtnPrecedent);
    navigation->addWidget(LabelIndex);
    navigation->addWidget(BtnSuivant);
    bas->addWidget(PanelNavigation);
    bas->addStretch(1);
    BtnAssistance = new TVWFlatBoutonImage(PanelBoutons);
    BtnAssistance->setObjectName(QStringLiteral("BtnAssistance"));
    BtnAssistance->SetNomImage(QStringLiteral("EnvoyerJournalVor"));
    BtnAssistance->SetHint(LoadResString(SJeAssistance));
    BtnAssistance->setFixedSize(28, 24);
    BtnAssistance->OnClick = TNotifyEvent::De<&TFrameJournalDesEvenements::BtnAssistanceClick>(this);
    bas->addWidget(BtnAssistance);
    colonne->addWidget(PanelBoutons);

    // The client area fills its whole ground and covers the viewport, which covers the frame; the
    // list's panel fills its own: Qt filling those grounds first painted each of them twice.
    setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    Contenu()->setAttribute(Qt::WA_OpaquePaintEvent);
    ListeEvenements->setAttribute(Qt::WA_OpaquePaintEvent);

    // Styled once, as it is made: no page load or first paint styles its widgets, and the category
    // column below is measured in the list's styled font. Each one is asked: a widget styled
    // already (the scroll area's own) does not go on to its children.
    ensurePolished();
    for (QWidget* w : findChildren<QWidget*>()) w->ensurePolished();

    FElargissements.DefinirElargissement(QStringLiteral("Message"), 1, 0);
    ConstruireColonnes();
    FPageJournal.Reinitialiser();
    // a host's override is not reached from here: hosts call their own after construction
    AjouterControles();
    Charger();
    FCreationFinie = true;
}

TFrameJournalDesEvenements::~TFrameJournalDesEvenements() = default;

void TFrameJournalDesEvenements::ConstruireColonnes()
{
    ListeEvenements->ViderColonnes();
    for (int c = 0; c < 4; ++c) {
        const auto colonne = TypeColonneListeEvenements(c);
        if (!ColonneAffichee(colonne)) continue;
        new TInfoColonneListeEvenements(ListeEvenements, this, colonne);
    }
    if (ColonneAffichee(TypeColonneListeEvenements::colCategorie)) {
        // the categories asked for are read whole in the list's font, which is wider than the one
        // the column's width was chosen for
        const QFontMetrics mesure(ListeEvenements->Liste()->font());
        int32_t largeur = Description(TypeColonneListeEvenements::colCategorie).Largeur;
        for (const QString& c : FCategories) largeur = std::max<int32_t>(largeur, mesure.horizontalAdvance(c) + MargeTexteCategorie);
        ListeEvenements->SetLargeurColonne(QString::fromLatin1(Description(TypeColonneListeEvenements::colCategorie).Cle),
                                           std::min(largeur, LargeurMaxCategorie));
    }
    if (FPersistanceColonnes) ListeEvenements->ChargerColonnes(FPersistanceColonnes, MasqueColonnes);
    ListeEvenements->AppliquerColonnes();
}

void TFrameJournalDesEvenements::SetPersistanceColonnes(IPersistanceColonnes* APersistance)
{
    FPersistanceColonnes = APersistance;
    ConstruireColonnes();
    AfficherPage();
}

void TFrameJournalDesEvenements::SauverColonnes()
{
    if (FPersistanceColonnes) ListeEvenements->SauverColonnes(FPersistanceColonnes, MasqueColonnes);
}

QList<QPair<QString, int32_t>> TFrameJournalDesEvenements::ColonnesPersistees()
{
    QList<QPair<QString, int32_t>> colonnes;
    for (int c = 0; c < 4; ++c) {
        const TypeDescriptionColonne d = Description(TypeColonneListeEvenements(c));
        colonnes.append({QString::fromLatin1(d.Cle), d.Largeur});
    }
    return colonnes;
}

bool TFrameJournalDesEvenements::ColonneAffichee(TypeColonneListeEvenements AColonne) const
{
    return AColonne != TypeColonneListeEvenements::colCategorie || FCategories.size() != 1;
}

void TFrameJournalDesEvenements::Initialiser(ISourceJournalEvenements* ASource, const QStringList& ACategories,
                                             IInformationApplication* AInformation, ISessionsClientsHttp* ASessions,
                                             IAttente* AAttente)
{
    FSource = ASource;
    FCategories = ACategories;
    FInformation = AInformation;
    FSessions = ASessions;
    FAttente = AAttente;
    ConstruireColonnes();
    Charger();
}

void TFrameJournalDesEvenements::Charger()
{
    if (FSource) {
        // a server's journals may take a while: the wait indicator for the whole load
        RefPtr<IProgression> indicateur;
        try {
            indicateur = IndicateurChargement();
            if (indicateur) indicateur->Afficher();
        } catch (const std::exception&) {
            indicateur = nullptr;
        }
        try {
            FPageJournal.Charger(FSource.Get(), FCategories);
        } catch (...) {
            if (indicateur) indicateur->Masquer();
            throw;
        }
        if (indicateur) indicateur->Masquer();
    }
    AfficherPage();
}

namespace {

// The wait window of the journals' loads, kept on the form that owns it: every frame loading while
// that form is in front shows it again. It goes with the form, as its window does.
class TIndicateurJournaux : public QObject
{
public:
    explicit TIndicateurJournaux(QWidget* AFiche) : QObject(AFiche) {}
    RefPtr<IProgression> Indicateur;
};

QPointer<TIndicateurJournaux> GDernierIndicateurJournaux;

TIndicateurJournaux* IndicateurJournaux(QWidget* AFiche)
{
    if (GDernierIndicateurJournaux && GDernierIndicateurJournaux->parent() == AFiche) return GDernierIndicateurJournaux;
    TIndicateurJournaux* garde = nullptr;
    for (QObject* enfant : AFiche->children())
        if ((garde = dynamic_cast<TIndicateurJournaux*>(enfant))) break;
    if (!garde) garde = new TIndicateurJournaux(AFiche);
    GDernierIndicateurJournaux = garde;
    return garde;
}

} // namespace

RefPtr<IProgression> TFrameJournalDesEvenements::IndicateurChargement()
{
    // A wait window made for a load is owned by the foreground form of that moment: while that
    // form is in front, the window made before, by this frame or another, is shown again rather
    // than made, styled and laid out anew (a fifth of a small page's load). Without a form in
    // front the frame keeps its own. A load inside a load gets one of its own, not kept.
    QWidget* proprietaire = GetFichePremierPlan(nullptr);
    const QPointer<TIndicateurJournaux> tenue = proprietaire ? IndicateurJournaux(proprietaire) : nullptr;
    // asked again after the window is made: the form may be gone by then
    const auto garde = [&]() -> RefPtr<IProgression>* {
        if (!proprietaire) return &FIndicateur;
        return tenue ? &tenue->Indicateur : nullptr;
    };
    if (RefPtr<IProgression>* g = garde(); g && *g && !(*g)->EstAffiche()) return *g;
    RefPtr<IProgression> indicateur = CreerProgression(TVWPatienceOptions{TVWPatienceOption::VWPOInfinie}, QString());
    if (RefPtr<IProgression>* g = garde(); g && !(*g && (*g)->EstAffiche())) *g = indicateur;
    return indicateur;
}

void TFrameJournalDesEvenements::AfficherPage()
{
    const bool avecDocument = FSource && FPageJournal.AvecDocument();
    ListeEvenements->AffecterNombreLignes(avecDocument ? FPageJournal.Nombre() : 0, 0, 0);
    LabelIndex->setText(avecDocument ? QString::number(FPageJournal.Page() + 1) : QString());
    BtnPrecedent->setEnabled(avecDocument && FPageJournal.Page() > 0);
    BtnSuivant->setEnabled(avecDocument && FPageJournal.SuivanteConnue());
    ListeEvenements->SetZoneLibre(!avecDocument, LoadResString(SJeAucunEvenement));
    VWSkinFrameResize();
    ListeEvenements->Invalidate();
}

void TFrameJournalDesEvenements::BtnPrecedentClick(QObject*)
{
    if (FPageJournal.PagePrecedente()) Charger();
}

void TFrameJournalDesEvenements::BtnSuivantClick(QObject*)
{
    if (FPageJournal.PageSuivante()) Charger();
}

void TFrameJournalDesEvenements::BtnRafraichirClick(QObject*)
{
    FPageJournal.Reinitialiser();
    Charger();
}

void TFrameJournalDesEvenements::BtnAssistanceClick(QObject*)
{
    if (!FSource) return;
    if (OuvrirCourrierAssistance) {
        OuvrirCourrierAssistance(FSource.Get());
        return;
    }
    TypePiecesJointesCourrierAssistance pieces;
    pieces << RefPtr<IPieceJointeCourrierAssistance>(NewObject<TPieceJointeJournalEvenement>(FSource.Get()));
    TCourrierAssistanceUtile::Lancer(FInformation.Get(), FSessions.Get(), FAttente.Get(), nullptr, nullptr, pieces,
                                     TypeOptionBaseJointe::objSansBaseJointe);
}

QString TFrameJournalDesEvenements::TexteCellule(int32_t ARang, TypeColonneListeEvenements AColonne) const
{
    const TNoeudDOM e = FPageJournal.Evenement(ARang);
    if (!e) return {};
    switch (AColonne) {
    case TypeColonneListeEvenements::colDate: return TexteEvenementJournal::Date(e);
    case TypeColonneListeEvenements::colNiveau: return TexteEvenementJournal::NomImageNiveau(e);
    case TypeColonneListeEvenements::colCategorie: return TexteEvenementJournal::Categorie(e);
    case TypeColonneListeEvenements::colMessage: return TexteEvenementJournal::MessageCellule(e);
    }
    return {};
}

QString TFrameJournalDesEvenements::ListeEvenementsSurAccederHint(int32_t ARang, TypeColonneListeEvenements AColonne) const
{
    const TNoeudDOM e = FPageJournal.Evenement(ARang);
    if (!e) return {};
    if (AColonne == TypeColonneListeEvenements::colNiveau) return TexteEvenementJournal::HintNiveau(e);
    if (AColonne == TypeColonneListeEvenements::colMessage) return TexteEvenementJournal::HintMessage(e);
    return TexteCellule(ARang, AColonne);
}

bool TFrameJournalDesEvenements::ListeEvenementsSurForcerHint(TypeColonneListeEvenements AColonne) const
{
    return AColonne == TypeColonneListeEvenements::colNiveau || AColonne == TypeColonneListeEvenements::colMessage;
}

void TFrameJournalDesEvenements::VWSkinFrameResize()
{
    if (!ListeEvenements) return;
    const int32_t libre = ListeEvenements->width() - ListeEvenements->GetLargeurIdeale();
    if (libre > 0) FElargissements.Elargir(ListeEvenements->Liste(), libre);
}

void TFrameJournalDesEvenements::resizeEvent(QResizeEvent* AEvent)
{
    inherited::resizeEvent(AEvent);
    VWSkinFrameResize();
}

void TFrameJournalDesEvenements::showEvent(QShowEvent* AEvent)
{
    inherited::showEvent(AEvent);
    VWSkinFrameResize();
}

// ---------------------------------------------------------------- the modal window and the box

class TFicheModaleJournalEvenements : public TVWSkinForm
{
    VW_CLASS(TFicheModaleJournalEvenements, TVWSkinForm)
public:
    explicit TFicheModaleJournalEvenements(QObject* AOwner) : TVWSkinForm(AOwner, 1)
    {
        setObjectName(QStringLiteral("FicheModaleJournalEvenements"));
        setWindowTitle(LoadResString(SJeTitreFiche));
        SetPosition(TPosition::poOwnerFormCenter);
        auto* colonne = new QVBoxLayout(Contenu());
        colonne->setContentsMargins(4, 4, 4, 4);
        Frame = new TFrameJournalDesEvenements(Contenu());
        colonne->addWidget(Frame, 1);
        Panel1 = new QWidget(Contenu());
        auto* bas = new QHBoxLayout(Panel1);
        bas->setContentsMargins(0, 4, 0, 0);
        bas->addStretch(1);
        BtnFermer = new TVWButton(Panel1);
        BtnFermer->setObjectName(QStringLiteral("BtnFermer"));
        BtnFermer->SetCaption(LoadResString(SJeFermer));
        BtnFermer->ModalResult = mrOk;
        bas->addWidget(BtnFermer);
        colonne->addWidget(Panel1);
        setMinimumSize(600, 230);
    }

    int32_t Afficher(ISourceJournalEvenements* ASource, IInformationApplication* AInformation, ISessionsClientsHttp* ASessions,
                     IAttente* AAttente, const QStringList& ACategories, const QString& ATitre)
    {
        if (!ATitre.isEmpty()) setWindowTitle(ATitre);
        Frame->Initialiser(ASource, ACategories, AInformation, ASessions, AAttente);
        resize(std::max(600, Frame->ListeEvenements->GetLargeurIdeale() + 16), 420);
        return exec();
    }

    TFrameJournalDesEvenements* Frame = nullptr;
    QWidget* Panel1 = nullptr;
    TVWButton* BtnFermer = nullptr;
};

int32_t AfficherFicheModaleJournalEvenements(ISourceJournalEvenements* ASource, IInformationApplication* AInformation,
                                             ISessionsClientsHttp* ASessions, IAttente* AAttente, const QStringList& ACategories,
                                             const QString& ATitre)
{
    std::unique_ptr<TFicheModaleJournalEvenements> fiche(CreerFiche<TFicheModaleJournalEvenements>(GetFichePremierPlan()));
    return fiche->Afficher(ASource, AInformation, ASessions, AAttente, ACategories, ATitre);
}

bool AfficherJournalDansBoite(const QString& ACaption, ISourceJournalEvenements* ASource, const QStringList& ACategories,
                              IInformationApplication* AInformation, ISessionsClientsHttp* ASessions, IAttente* AAttente)
{
    auto* frame = new TFrameJournalDesEvenements(nullptr);
    frame->Initialiser(ASource, ACategories, AInformation, ASessions, AAttente);
    frame->resize(640, 360);
    std::unique_ptr<TVWBoiteDeDialogueGenerale> dialogue;
    try {
        dialogue.reset(CreerFiche<TVWBoiteDeDialogueGenerale>(GetFichePremierPlan(), TVWBDBoutons{TVWBDBouton::VWBFermer}, ACaption,
                                                              frame));
    } catch (...) {
        delete frame;
        throw;
    }
    dialogue->SetResizeable(true);
    dialogue->CalculerTaille(false);
    dialogue->exec();
    return true;
}

void DeclarerAfficheurJournalEvenements()
{
    DefinirAfficheurJournalEvenements([](ISourceJournalEvenements* ASource, IInformationApplication* AInformation,
                                         ISessionsClientsHttp* ASessions, IAttente* AAttente, const QStringList& ACategories,
                                         int32_t, const QString& ATitre) {
        AfficherFicheModaleJournalEvenements(ASource, AInformation, ASessions, AAttente, ACategories, ATitre);
    });
}
