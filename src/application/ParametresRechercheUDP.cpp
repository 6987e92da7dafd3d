/*
 * Holds the UDP search port and multicast group, backed by one node of the application's parameter
 * file. Construction starts from the defaults, then AfterConstruction loads the node over them. A
 * setter that receives a new value stores it and saves at once. Loading also saves when the values
 * came from the backup copy or could not be read, so the main file is put right without waiting
 * for a change.
 */
#include "application/ParametresRechercheUDP.h"
#include "core/DictionnaireExtensions.h"
#include <cstring>
#include <sys/socket.h>

namespace {

const QString NoeudPort = QStringLiteral("PORTUDPSERVEUR");
const QString NoeudGroupe = QStringLiteral("ADRESSEGROUPEMULTICASTV4");

bool EstDefinie(const TypeAdresseWinsock& AAdresse)
{
    // An address counts as defined as soon as one byte differs from a zeroed structure, whatever
    // its family.
    static const TypeAdresseWinsock vide{};
    return std::memcmp(&AAdresse, &vide, sizeof vide) != 0;
}

// The text of a child element; false when there is no such child.
bool TexteEnfant(const TNoeudDOM& ANoeud, const QString& ANom, QString& ATexte)
{
    const TListeNoeudsDOM enfants = ANoeud.ChildNodes();
    for (int32_t i = 0; i < enfants.Length(); ++i) {
        const TNoeudDOM e = enfants.Item(i);
        // The first element of that name wins; text nodes and comments between the elements are
        // skipped.
        if (!e.EstElement() || e.NodeName() != ANom) continue;
        ATexte.clear();
        const TListeNoeudsDOM textes = e.ChildNodes();
        // The text may be split over several child nodes, so the pieces are joined. An element
        // without children gives an empty text and still answers true.
        for (int32_t j = 0; j < textes.Length(); ++j) ATexte += textes.Item(j).NodeValue();
        return true;
    }
    return false;
}

void AjouterEnfant(TNoeudDOM& ANoeud, const QString& ANom, const QString& ATexte)
{
    TDocumentDOM document = ANoeud.OwnerDocument();
    TNoeudDOM e = ANoeud.AppendChild(document.CreateElement(ANom));
    e.AppendChild(document.CreateTextNode(ATexte));
}

} // namespace

TypeParametresRechercheUDP TParametresRechercheUDP::ParametresParDefaut()
{
    TypeParametresRechercheUDP p;
    p.PortUDPServeur = PortParDefaut;
    p.AdresseGroupeMulticastV4 = ChaineEnAdresseWinsock(AF_INET, QString::fromLatin1(GroupeParDefaut));
    return p;
}

TParametresRechercheUDP::TParametresRechercheUDP(IPersistanceParametresApplicatif* APersistance,
                                                 const TypeParametresRechercheUDP& ADefauts)
    : inherited(true), FPersistance(APersistance), FParametres(ADefauts), FDefauts(ADefauts)
{
}

void TParametresRechercheUDP::AfterConstruction()
{
    // The base class finishes its own construction before the load, which may already write to the
    // file.
    inherited::AfterConstruction();
    Charger();
}

void TParametresRechercheUDP::Charger()
{
    bool aEnregistrer = false;
    try {
        TNoeudDOM noeud;
        bool copieSecours = false;
        int32_t version = 0;
        if (FPersistance->TryGetNoeud(QString::fromLatin1(NomNoeud), noeud, copieSecours, version)) {
            QString texte;
            // An absent child is no error: the default set by the constructor stays. The same
            // holds for the group below.
            if (TexteEnfant(noeud, NoeudPort, texte)) {
                bool ok = false;
                const uint32_t port = texte.trimmed().toUInt(&ok);
                // toUInt refuses "-1" or "80x" but accepts 70000, which the cast would turn into
                // 4464, hence the range test.
                if (!ok || port > 65535) throw EConvertError(texte);
                FParametres.PortUDPServeur = uint16_t(port);
            }
            if (TexteEnfant(noeud, NoeudGroupe, texte)) FParametres.AdresseGroupeMulticastV4 = ChaineEnAdresseWinsock(AF_INET, texte);
            aEnregistrer = copieSecours;
        }
    } catch (const std::exception&) {
        // Both values go back to the defaults, because the port may already have been replaced
        // when the group turns out to be unreadable.
        FParametres = FDefauts;
        aEnregistrer = true;
    }
    if (aEnregistrer) Enregistrer();
}

void TParametresRechercheUDP::Enregistrer()
{
    TNoeudDOM noeud = FPersistance->GetOuCreerNoeud(QString::fromLatin1(NomNoeud), 1, true);
    // A port of 0 or an undefined group writes no element, and an absent element reads back as the
    // default.
    if (FParametres.PortUDPServeur != 0) AjouterEnfant(noeud, NoeudPort, QString::number(FParametres.PortUDPServeur));
    if (EstDefinie(FParametres.AdresseGroupeMulticastV4))
        AjouterEnfant(noeud, NoeudGroupe, AdresseWinsockEnChaine(FParametres.AdresseGroupeMulticastV4));
    FPersistance->Enregistrer();
}

void TParametresRechercheUDP::SetPortUDPServeur(uint16_t APort)
{
    // An unchanged value returns before the save, so repeated calls do not rewrite the file.
    if (APort == FParametres.PortUDPServeur) return;
    FParametres.PortUDPServeur = APort;
    Enregistrer();
}

void TParametresRechercheUDP::SetAdresseGroupeMulticastV4(const TypeAdresseWinsock& AAdresse)
{
    // The comparison covers the whole structure, so a difference in any byte counts as a change
    // and is saved.
    if (std::memcmp(&AAdresse, &FParametres.AdresseGroupeMulticastV4, sizeof AAdresse) == 0) return;
    FParametres.AdresseGroupeMulticastV4 = AAdresse;
    Enregistrer();
}

RefPtr<IParametresRechercheUDP> CreerParametresRechercheUDP()
{
    RefPtr<IListePersistanceParametresApplicatif> liste;
    // The result is empty when no persistence list is registered or it has no file at application
    // level, so callers must test it before use.
    if (!TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(liste) || !liste) return {};
    const RefPtr<IPersistanceParametresApplicatif> fichier = liste->GetPersistance(TypeNiveauDossierSpecial::NDS_Application);
    if (!fichier) return {};
    return RefPtr<IParametresRechercheUDP>(
        NewObject<TParametresRechercheUDP>(fichier.Get(), TParametresRechercheUDP::ParametresParDefaut()));
}
