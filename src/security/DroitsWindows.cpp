/*
 * Reads a security descriptor written as SDDL text into an owner, a group and a Unix mode, and
 * tests such a descriptor for read and write access. CreerDroitsWindows hands the text to
 * LireSddl, which cuts it at its tags; LireListe cuts a list into entries, and LireEntree adds
 * their bits to one TBilan shared by the whole text. The mode is computed only after the last part
 * is read, so the order of parts and entries does not matter. Text that the reader refuses ends in
 * TTexteIncorrect, wherever it is found.
 */
#include "security/DroitsWindows.h"
#include "core/ErreursWindows.h"
#include "platform/UserIds.h"
#include "platform/WindowsErrors.h"
#include <QStringList>
#include <QUuid>
#include <algorithm>

VW_RESOURCESTRING(SDescripteurNonCree, "Le descripteur de sécurité n'a pas pu être créé [0x%0:.8x] : %1:s");

namespace {

// Values of one octal digit of a mode: shifted left by 6 they are the owner's, by 3 the group's.
constexpr uint32_t Lecture = 4, Ecriture = 2, Execution = 1, ToutAcces = 7;

// Who an entry speaks of, as far as permission bits go.
enum class TClasseSid
{
    Proprietaire,   // the owner of the object
    Utilisateurs,   // everyone who logs on: here, the product's users (the owner among them)
    Aucune          // the system, administrators, network logons: no bits (root needs none,
                    // and local sockets have no network side)
};

struct TSidConnu
{
    const char* Abreviation;
    TClasseSid Classe;
};
constexpr TSidConnu SidsConnus[] = {
    {"OW", TClasseSid::Proprietaire}, {"CO", TClasseSid::Proprietaire}, {"PS", TClasseSid::Proprietaire},
    {"WD", TClasseSid::Utilisateurs}, {"AU", TClasseSid::Utilisateurs}, {"BU", TClasseSid::Utilisateurs},
    {"IU", TClasseSid::Utilisateurs}, {"SY", TClasseSid::Aucune},       {"BA", TClasseSid::Aucune},
    {"LA", TClasseSid::Aucune},       {"LS", TClasseSid::Aucune},       {"NS", TClasseSid::Aucune},
    {"NU", TClasseSid::Aucune},       {"AN", TClasseSid::Aucune},       {"CG", TClasseSid::Aucune},
};

struct TDroitJeton
{
    const char* Jeton;
    uint32_t Bits;
};
// A right listed with 0 is accepted and grants nothing; one that is not listed makes the whole
// text refused. WD is a right here but a class of users in SidsConnus: the field it stands in
// decides.
constexpr TDroitJeton DroitsJetons[] = {
    {"GA", ToutAcces}, {"FA", ToutAcces}, {"GR", Lecture}, {"FR", Lecture}, {"GW", Ecriture}, {"FW", Ecriture},
    {"GX", Execution}, {"FX", Execution}, {"RC", 0}, {"SD", 0}, {"WD", 0}, {"WO", 0}, {"CC", 0}, {"DC", 0},
    {"LC", 0}, {"SW", 0}, {"RP", 0}, {"WP", 0}, {"DT", 0}, {"LO", 0}, {"CR", 0},
};

// Only IO changes the result; the others are listed so that LireEntree accepts them.
const QStringList DrapeauxEntree = {QStringLiteral("CI"), QStringLiteral("OI"), QStringLiteral("NP"), QStringLiteral("IO"),
                                    QStringLiteral("ID"), QStringLiteral("SA"), QStringLiteral("FA")};

// Thrown inside the reader only; CreerDroitsWindows turns it into the descriptor's message.
struct TTexteIncorrect
{
};

bool EstChiffres(QStringView ATexte, int ABase)
{
    if (ATexte.isEmpty()) return false;
    bool ok = false;
    (void)ATexte.toULongLong(&ok, ABase);
    // The conversion takes a leading plus sign, so signs are refused separately. A value beyond 64
    // bits already leaves ok false.
    return ok && !ATexte.startsWith(u'+') && !ATexte.startsWith(u'-');
}

TClasseSid LireSid(QStringView ASid)
{
    for (const TSidConnu& s : SidsConnus)
        if (ASid == QLatin1StringView(s.Abreviation)) return s.Classe;
    // "S-1-" then numbers: a real identifier, which no local user stands for
    if (ASid.startsWith(u"S-1-")) {
        // "S-1-5-32-544" leaves "5-32-544", three numbers. "S-1-" alone leaves one empty part,
        // which EstChiffres refuses.
        const QStringList parties = ASid.mid(4).toString().split(u'-');
        bool ok = parties.size() >= 1;
        for (const QString& p : parties) ok = ok && EstChiffres(p, 10);
        if (ok) return TClasseSid::Aucune;
    }
    throw TTexteIncorrect();
}

uint32_t LireDroits(QStringView ADroits)
{
    if (ADroits.startsWith(u"0x", Qt::CaseInsensitive) || (!ADroits.isEmpty() && ADroits[0].isDigit())) {
        const bool hexa = ADroits.startsWith(u"0x", Qt::CaseInsensitive);
        const QStringView chiffres = hexa ? ADroits.mid(2) : ADroits;
        if (!EstChiffres(chiffres, hexa ? 16 : 10)) throw TTexteIncorrect();
        const uint64_t masque = chiffres.toULongLong(nullptr, hexa ? 16 : 10);
        // Parsed on 64 bits so that a mask too wide for 32 is refused instead of being cut.
        if (masque > UINT32_MAX) throw TTexteIncorrect();
        uint32_t bits = 0;
        // The file mask counts only when complete; otherwise the single bits below decide.
        // 0x120089 has bit 0x1 but neither 0x2 nor 0x20, so it gives Lecture alone.
        if (masque & 0x10000000u || (masque & 0x1F01FFu) == 0x1F01FFu) bits |= ToutAcces;   // generic all, file all
        if (masque & 0x80000001u) bits |= Lecture;                                         // generic read, read data
        if (masque & 0x40000002u) bits |= Ecriture;                                        // generic write, write data
        if (masque & 0x20000020u) bits |= Execution;                                       // generic execute, execute
        return bits;
    }
    // Two letters per right: "GRGW" gives 4 | 2 = 6. An empty field passes and gives no bits.
    if (ADroits.size() % 2 != 0) throw TTexteIncorrect();
    uint32_t bits = 0;
    for (qsizetype i = 0; i < ADroits.size(); i += 2) {
        const QStringView jeton = ADroits.mid(i, 2);
        const auto d = std::find_if(std::begin(DroitsJetons), std::end(DroitsJetons),
                                    [&](const TDroitJeton& AD) { return jeton == QLatin1StringView(AD.Jeton); });
        if (d == std::end(DroitsJetons)) throw TTexteIncorrect();
        bits |= d->Bits;
    }
    return bits;
}

// What the entries of the access list allow and deny to each class. Denials win, as in the
// canonical order of a list.
struct TBilan
{
    // Grants and denials are gathered apart and subtracted at the end, so a denial wins even when
    // it comes after the grant.
    uint32_t AccordeProprietaire = 0, RefuseProprietaire = 0;
    uint32_t AccordeGroupe = 0, RefuseGroupe = 0;
};

void LireEntree(QStringView AEntree, bool AListeAcces, TBilan& ABilan)
{
    const QStringList champs = AEntree.toString().split(u';');
    if (champs.size() != 6) throw TTexteIncorrect();
    const QString& type = champs[0];
    const bool accorde = type == u"A" || type == u"OA";
    const bool refuse = type == u"D" || type == u"OD";
    // An access list takes these four types only; an "S:" list takes any type that is not empty,
    // since its entries are checked but never counted.
    if (AListeAcces ? !(accorde || refuse) : type.isEmpty()) throw TTexteIncorrect();
    bool heriteeSeulement = false;
    if (champs[1].size() % 2 != 0) throw TTexteIncorrect();
    for (qsizetype i = 0; i < champs[1].size(); i += 2) {
        const QString d = champs[1].mid(i, 2);
        if (!DrapeauxEntree.contains(d)) throw TTexteIncorrect();
        heriteeSeulement = heriteeSeulement || d == u"IO";
    }
    const uint32_t bits = LireDroits(champs[2]);
    for (int i : {3, 4})
        if (!champs[i].isEmpty() && QUuid::fromString(champs[i]).isNull()) throw TTexteIncorrect();
    // Read before the return below, so that a malformed identifier is refused even in an entry
    // that counts for nothing.
    const TClasseSid classe = LireSid(champs[5]);
    // an entry for the children only does not apply to the object itself
    if (!AListeAcces || heriteeSeulement || classe == TClasseSid::Aucune) return;
    uint32_t& proprietaire = accorde ? ABilan.AccordeProprietaire : ABilan.RefuseProprietaire;
    proprietaire |= bits;
    // The users include the owner, so their entries go to both: "A;;GRGW;;;BU" adds 6 to the
    // owner's grants and 6 to the group's.
    if (classe == TClasseSid::Utilisateurs) (accorde ? ABilan.AccordeGroupe : ABilan.RefuseGroupe) |= bits;
}

// "D:" or "S:" after its tag: flags, then entries in parentheses.
void LireListe(QStringView AListe, bool AListeAcces, TBilan& ABilan, bool& ASansControle)
{
    qsizetype i = 0;
    while (i < AListe.size() && AListe[i] != u'(') {
        if (AListe.mid(i).startsWith(u"NO_ACCESS_CONTROL")) {
            ASansControle = ASansControle || AListeAcces;
            i += 17;
        } else if (AListe.mid(i).startsWith(u"AI") || AListe.mid(i).startsWith(u"AR")) {
            i += 2;
        } else if (AListe[i] == u'P') {
            ++i;
        } else {
            throw TTexteIncorrect();
        }
    }
    // After the first entry only entries may follow. A list without any passes too and grants
    // nothing.
    while (i < AListe.size()) {
        if (AListe[i] != u'(') throw TTexteIncorrect();
        const qsizetype fin = AListe.indexOf(u')', i);
        if (fin < 0) throw TTexteIncorrect();
        LireEntree(AListe.mid(i + 1, fin - i - 1), AListeAcces, ABilan);
        i = fin + 1;
    }
}

TypeDescripteurSecurite LireSddl(const QString& ASddl)
{
    TypeDescripteurSecurite d;
    // Taken from the process, whatever the O: and G: parts name; those are only checked.
    d.Proprietaire = CurrentUser();
    d.Groupe = CurrentGroup();
    TBilan bilan;
    bool listeAcces = false;
    qsizetype i = 0;
    while (i < ASddl.size()) {
        const QChar etiquette = ASddl[i];
        if (i + 1 >= ASddl.size() || ASddl[i + 1] != u':' || !QStringView(u"OGDS").contains(etiquette))
            throw TTexteIncorrect();
        // the part runs to the next tag outside parentheses
        qsizetype fin = i + 2;
        // In "O:BAG:SYD:(A;;GA;;;WD)" the first part stops at the G followed by a colon and is
        // "BA". Inside parentheses no tag is looked for.
        int profondeur = 0;
        while (fin < ASddl.size()) {
            const QChar c = ASddl[fin];
            if (c == u'(') ++profondeur;
            else if (c == u')') --profondeur;
            else if (profondeur == 0 && fin + 1 < ASddl.size() && ASddl[fin + 1] == u':' && QStringView(u"OGDS").contains(c))
                break;
            if (profondeur < 0) throw TTexteIncorrect();
            ++fin;
        }
        const QStringView partie = QStringView(ASddl).mid(i + 2, fin - i - 2);
        if (etiquette == u'O' || etiquette == u'G') {
            LireSid(partie);   // the owner here is always this process's user
        } else {
            listeAcces = listeAcces || etiquette == u'D';
            LireListe(partie, etiquette == u'D', bilan, d.SansControleAcces);
        }
        i = fin;
    }
    // An absent list and an empty one are opposites: a text without "D:", even an empty text,
    // gives 0770, while "D:" with no entries gives mode 0.
    if (!listeAcces || d.SansControleAcces) {
        // no list: everyone may, which here means the product's users
        d.Mode = ToutAcces << 6 | ToutAcces << 3;
        d.SansControleAcces = true;
    } else {
        // "D:(A;;GA;;;WD)(D;;GW;;;BU)" grants 7 and denies 2 to both, leaving 5 for each: 0550.
        // The last digit, for other users, stays 0.
        d.Mode = (bilan.AccordeProprietaire & ~bilan.RefuseProprietaire) << 6
                 | (bilan.AccordeGroupe & ~bilan.RefuseGroupe) << 3;
    }
    return d;
}

} // namespace

TDroitsWindows::TDroitsWindows(const TypeDescripteurSecurite& ADescripteur, bool AHeritable)
    : inherited(true), FDescripteur(ADescripteur)
{
    // Points into this object, so the attributes are usable only while it lives.
    FAttributsSecurite.Descripteur = &FDescripteur;
    FAttributsSecurite.HeritageHandle = AHeritable;
}

RefPtr<IDroitsWindows> CreerDroitsWindows(const QString& ASddl, bool AHeritable)
{
    TypeDescripteurSecurite d;
    try {
        d = LireSddl(ASddl.trimmed());
    } catch (const TTexteIncorrect&) {
        throw ExceptionErreurWindows(SDescripteurNonCree, int32_t(WinErr::ERROR_INVALID_PARAMETER), QString());
    }
    return RefPtr<IDroitsWindows>(NewObject<TDroitsWindows>(d, AHeritable));
}

TypeDescripteurSecurite DescripteurUtilisateursProduit()
{
    TypeDescripteurSecurite d;
    d.Proprietaire = CurrentUser();
    d.Groupe = CurrentGroup();
    // Read and write for owner and group, without the execute bits that a text with no access list
    // gives.
    d.Mode = 0660;
    return d;
}

bool AccesLectureEcriture(const TypeDescripteurSecurite& ADescripteur, uint32_t AUtilisateur, uint32_t AGroupe)
{
    constexpr uint32_t lectureEcriture = Lecture | Ecriture;
    // The first match decides alone: with mode 0060 the owner is refused even if in the group.
    // Both bits are required, so 0550 fails: 5 & 6 is 4, not 6.
    if (AUtilisateur == ADescripteur.Proprietaire) return (ADescripteur.Mode >> 6 & lectureEcriture) == lectureEcriture;
    if (AGroupe == ADescripteur.Groupe) return (ADescripteur.Mode >> 3 & lectureEcriture) == lectureEcriture;
    return false;
}
