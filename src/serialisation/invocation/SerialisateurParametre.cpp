/*
 * Supplies the memory behind parameter values and the base behaviour shared by serialisers. A
 * serialiser with a defined storage makes a container, which builds its value in place and
 * destroys it at the end. Release goes back through the serialiser, which clears the value before
 * freeing its container.
 */
#include "serialisation/invocation/SerialisateurParametre.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "serialisation/invocation/OutilsSerialisateur.h"
#include <algorithm>
#include <cstring>

VW_RESOURCESTRING(SConteneurSansStockage,
                  "Erreur interne : le sérialisateur %s ne décrit pas de type local et ne peut pas porter de valeur.");

using namespace OutilsSerialisateur;

// --- TConteneurParametreStocke ---

TConteneurParametreStocke::TConteneurParametreStocke(const QString& ANom, const TTypeStockage& AStockage)
    : TConteneurParametre(ANom, nullptr), FStockage(AStockage)
{
    const size_t alignement = size_t(std::max(AStockage.Alignement, 8));
    const size_t taille = size_t(std::max(AStockage.Taille, 1));
    // A 24-byte value aligned on 8 uses FLocal; a 40-byte one, or one aligned on 32, gets its own
    // allocation.
    FValeur = taille <= sizeof(FLocal) && alignement <= AlignementLocal ? FLocal
                                                                       : ::operator new(taille, std::align_val_t(alignement));
    // Bytes that Construire leaves unset then read as zero.
    std::memset(FValeur, 0, taille);
    FStockage.Construire(FValeur);
    SetAdresseValeur(FValeur);
}

TConteneurParametreStocke::~TConteneurParametreStocke()
{
    FStockage.Detruire(FValeur);
    // The alignment must equal the one given to operator new. It is recomputed through a
    // reference, so the serialiser's storage must not change while a container lives.
    if (FValeur != FLocal) ::operator delete(FValeur, std::align_val_t(size_t(std::max(FStockage.Alignement, 8))));
}

// --- TSerialisateurParametre ---

TConteneurParametre* TSerialisateurParametre::CreerConteneur(const QString& ANom)
{
    if (!FStockage.EstDefini()) throw Exception(Format(LoadResString(SConteneurSansStockage), ClassName()));
    return NewObject<TConteneurParametreStocke>(ANom, FStockage);
}

void TSerialisateurParametre::LibererConteneur(TConteneurParametre* AConteneur, bool ALiberer)
{
    if (!AConteneur) return;
    // a value held by another container is cleared by that one
    if (AConteneur->ClassType() != TConteneurParametreSur::StaticClass()) EffacerValeur(AConteneur->AdresseValeur(), ALiberer);
    FreeObject(AConteneur);
}

bool TSerialisateurParametre::EstCompatibleAvec(ISerialisateurParametre* AAutre)
{
    // Only the memory shape counts: two different classes of size 4 and alignment 4 are
    // compatible.
    return AAutre && GetTaille() == AAutre->GetTaille() && GetAlignement() == AAutre->GetAlignement();
}

bool TSerialisateurParametre::EstIdentiqueA(ISerialisateurParametre* AAutre)
{
    // The alignment is not compared: it changes nothing on the wire, and the V1 form drops it.
    TSerialisateurParametre* autre = Local(AAutre);
    // Classes must match exactly, so a descendant never equals its base; records add a
    // field-by-field comparison.
    return autre && autre->ClassType() == ClassType() && autre->GetTaille() == GetTaille();
}

void TSerialisateurParametre::Serialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat)
{
    if (!EstFormat(AFormat, TFSPourTrace::Classe())) return;
    F->EcrireDebutElement(QStringLiteral("Classe"));
    F->EcrireString(ClassName());
    F->EcrireFinElement();
}

// Reads nothing because Serialiser writes nothing outside the trace form.
void TSerialisateurParametre::Deserialiser(IFormatter*, TypeClasseFormatSerialisation) {}
