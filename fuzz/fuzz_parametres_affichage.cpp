// Arbitrary bytes as the application's parameter file under the display settings of the users and
// backups lists: read, written back, and the written file read and written again. Nothing may
// crash, leak or hang; from the second writing on (the first fills in what the file left out) the
// text no longer changes.
#include "console/users/GestionASParametresAffichage.h"
#include "serialisation/xml/XMLUtils.h"
#include <cstddef>
#include <cstdint>

namespace {

// A parameter file in memory: the sections are the root's children.
class TFichierEnMemoire : public TAvecInterfaces<TObjetInterfacable, IPersistanceParametresApplicatif>
{
    VW_CLASS(TFichierEnMemoire, TObjetInterfacable)
public:
    explicit TFichierEnMemoire(TDocumentDOM ADocument) : inherited(true), Document(std::move(ADocument)) {}
    bool TryGetNoeud(const QString& ANom, TNoeudDOM& ANoeud, bool& ADansCopieSecours, int32_t& AVersion) override
    {
        ADansCopieSecours = false;
        AVersion = 1;
        ANoeud = Document.DocumentElement() ? Document.DocumentElement().SelectNode(ANom) : TNoeudDOM();
        return bool(ANoeud);
    }
    TNoeudDOM GetOuCreerNoeud(const QString& ANom, int32_t AVersion, bool ARecreer) override
    {
        TNoeudDOM racine = Document.DocumentElement();
        TNoeudDOM n = racine.SelectNode(ANom);
        if (n && ARecreer) {
            TXMLUtils::SupprimerNoeud(n);
            n = TNoeudDOM();
        }
        if (!n) n = TXMLUtils::AjouterNoeudFils(racine, ANom);
        n.SetAttribute(QStringLiteral("VERSION"), QString::number(AVersion));
        return n;
    }
    void Enregistrer() override { Texte = TXMLUtils::DocumentEnChaine(Document, true); }
    TypeNiveauDossierSpecial GetNiveauDossierSpecial() override { return TypeNiveauDossierSpecial::NDS_Application; }

    TDocumentDOM Document;
    QString Texte;
};

QString Ecrire(const TDocumentDOM& ADocument)
{
    const RefPtr<TFichierEnMemoire> fichier(NewObject<TFichierEnMemoire>(ADocument));
    std::unique_ptr<TGestionASParametresAffichage, FreeObjectDeleter> g(
        NewObject<TGestionASParametresAffichage>(nullptr, nullptr, fichier.Get()));
    g->ChargerSiNecessaire();
    g->Enregistrer();
    return fichier->Texte;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    if (ATaille > 256 * 1024) return 0;
    TGestionASParametresAffichage::FournisseurResolution = [] { return 96; };
    try {
        const TDocumentDOM document = TDocumentDOM::Charger(QByteArray(reinterpret_cast<const char*>(AData), qsizetype(ATaille)));
        if (!document.DocumentElement()) return 0;
        const QString premiere = Ecrire(document);
        const QString seconde = Ecrire(TDocumentDOM::Charger(premiere.toUtf8()));
        if (Ecrire(TDocumentDOM::Charger(seconde.toUtf8())) != seconde) __builtin_trap();
    } catch (const std::exception&) {
        // a document the DOM refuses
    }
    return 0;
}
