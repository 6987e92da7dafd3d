/*
 * Turns scrambled credentials into the two ciphers of a login exchange. The identification cipher
 * needs the login alone; the authentication one waits for the server's answer, whose random text
 * and comparison modes enter the digest and the key. ChiffreurAuthentification leaves the digest
 * in FEmpreinteCalculee, where EmpreinteUtilisee reads it, so the order of calls matters.
 */
#include "sessions/login/CalculsLoginVelloria.h"
#include "security/Hachage.h"
#include "sessions/types/ConstantesSessions.h"

uint16_t BitsOptionsComparaison(const TypeOptionsComparaison& AOptions)
{
    uint16_t r = 0;
    // The shift binds tighter than the or, so ordinals 2 and 4 give 4 | 16 = 20.
    for (TypeOptionComparaison o : AOptions.Valeurs()) r = uint16_t(r | 1u << uint8_t(o));
    return r;
}

QString CalculerEmpreinteMotDePasse(const QString& AAlea, const QString& AMotDePasse, uint16_t AModeMotDePasse)
{
    QString prepare = AModeMotDePasse != 0 ? PreparerPourComparaison(AMotDePasse, AModeMotDePasse) : AMotDePasse;
    QString texte = AAlea + prepare;
    const QString r = CalculerEmpreinteSha256(texte).EnHexa();
    // Only these copies are wiped: the caller's password stays intact even when mode 0 made
    // prepare share its data.
    EffacerTexte(prepare);
    EffacerTexte(texte);
    return r;
}

// --- TCalculsLoginVelloria ---

TCalculsLoginVelloria::TCalculsLoginVelloria(const TypeLoginChiffre& ALogin, const TypeMotDePasseChiffre& AMotDePasse,
                                             const TypeMotDePasseChiffre& AEmpreinte)
    : FLogin(ALogin.Dupliquer()), FMotDePasse(AMotDePasse.Dupliquer()), FEmpreinte(AEmpreinte.Dupliquer())
{
}

TCalculsLoginVelloria::~TCalculsLoginVelloria()
{
    EffacerTexte(FEmpreinteCalculee);
    FMotDePasse.FValeurChiffree.fill('\0');
}

RefPtr<IChiffreur> TCalculsLoginVelloria::ChiffreurIdentification() const
{
    return CreerChiffreurLogin(FLogin);
}

RefPtr<IChiffreur> TCalculsLoginVelloria::ChiffreurAuthentification(const TypeReponseIdentificationUtilisateur& AReponse)
{
    // A second call starts afresh, so the digest of an earlier answer is not reused.
    EffacerTexte(FEmpreinteCalculee);
    FEmpreinteCalculee = ClairOuVide(FEmpreinte);
    // A stored digest wins; the random text and the password are then not decoded at all.
    if (FEmpreinteCalculee.isEmpty()) {
        QString alea = TypeMotDePasseChiffre::CreateHexa(AReponse.AleaPourEmpreinteMotDePasse).EnClair();
        QString motDePasse = ClairOuVide(FMotDePasse);
        FEmpreinteCalculee = CalculerEmpreinteMotDePasse(alea, motDePasse, BitsOptionsComparaison(AReponse.ModeComparaisonMotDePasse));
        EffacerTexte(alea);
        EffacerTexte(motDePasse);
    }
    TypeMotDePasseChiffre empreinte = TypeMotDePasseChiffre::Create(FEmpreinteCalculee);
    RefPtr<IChiffreur> r = CreerChiffreurLoginMotDePasse(FLogin, BitsOptionsComparaison(AReponse.ModeComparaisonLogin), empreinte);
    empreinte.FValeurChiffree.fill('\0');
    return r;
}

TypeMotDePasseChiffre TCalculsLoginVelloria::EmpreinteUtilisee() const
{
    return FEmpreinteCalculee.isEmpty() ? TypeMotDePasseChiffre() : TypeMotDePasseChiffre::Create(FEmpreinteCalculee);
}
