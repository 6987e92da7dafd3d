#include "serialisation/parametres/ArrayOfString.h"
#include "core/containers/ContainerErrors.h"
#include <algorithm>
#include <limits>

bool TIterateurArrayOfString::MoveNext()
{
    if (FIndiceCourant < FTableau->GetNombreElements()) ++FIndiceCourant;
    return FIndiceCourant < FTableau->GetNombreElements();
}

QString TIterateurArrayOfString::GetCurrent() const
{
    return FTableau->GetElement(FIndiceCourant);
}

TArrayOfString::TArrayOfString(int32_t ATaille, int32_t AIncrementTaille) : inherited(AIncrementTaille)
{
    SetTaille(ATaille);
}

TArrayOfString::~TArrayOfString()
{
    Vider();
}

QString TArrayOfString::GetElement(int32_t APosition) const
{
    return DansLesElements(APosition) ? FElements[APosition] : QString();
}

void TArrayOfString::SetElement(int32_t APosition, const QString& AValeur)
{
    if (ToujoursTrie || !DansLesElements(APosition)) return;
    if (LibererElements) TMethodesString::Vider(FElements[APosition], LibererElements);
    FElements[APosition] = AValeur;
    Trie = false;
}

void TArrayOfString::InsererA(int32_t APosition, const QString& AValeur)
{
    if (FElements.size() >= FTaille) {
        // a step below 1 could not make room
        const int64_t taille = int64_t(FElements.size()) + std::max(IncrementTaille, 1);
        FTaille = int32_t(std::min<int64_t>(taille, std::numeric_limits<int32_t>::max()));
    }
    FElements.insert(APosition, AValeur);
}

int32_t TArrayOfString::Ajouter(const QString& AValeur)
{
    if (!ToujoursTrie) {
        InsererA(GetNombreElements(), AValeur);
        Trie = false;
        return GetNombreElements() - 1;
    }
    int32_t position = 0;
    const bool trouve = Rechercher(AValeur, position, 0, true);
    if (!trouve || DoublonsAutorises) InsererA(position, AValeur);
    return position;
}

void TArrayOfString::Inserer(const QString& AValeur, int32_t APosition)
{
    if (ToujoursTrie || APosition < 0 || APosition > GetNombreElements()) return;
    InsererA(APosition, AValeur);
    Trie = false;
}

void TArrayOfString::Supprimer(int32_t APosition)
{
    if (!DansLesElements(APosition)) return;
    LibererElement(APosition);
    FElements.removeAt(APosition);
}

int32_t TArrayOfString::Retirer(const QString& AValeur, int32_t ANombreMax)
{
    int32_t retires = 0;
    int32_t position = 0;
    while ((ANombreMax < 0 || retires < ANombreMax) && Rechercher(AValeur, position, 0, true)) {
        Supprimer(position);
        ++retires;
    }
    return retires;
}

bool TArrayOfString::RetirerTout(const QString& AValeur)
{
    return Retirer(AValeur, -1) > 0;
}

bool TArrayOfString::Rechercher(const QString& AValeur, int32_t AMode, IInterface* AParamComparaison,
                                int32_t& APosition, int32_t ADebut, bool AVersLaFin) const
{
    APosition = ADebut;
    const int32_t nombre = GetNombreElements();
    if (ADebut < 0 || ADebut >= nombre) return false;
    auto comparer = [&](int32_t i) { return TMethodesString::Comparer(AValeur, FElements[i], AMode, AParamComparaison); };

    if (Trie && AMode == ModeComparaison && AParamComparaison == ParamComparaison.Get()) {
        bool trouve = false;
        if (AVersLaFin) {
            int32_t bas = ADebut - 1, haut = nombre;
            while (bas + 1 < haut) {
                const int32_t milieu = (bas + haut) / 2;
                const int8_t r = comparer(milieu);
                if (r == -1 || r == 0) {
                    haut = milieu;
                    trouve = trouve || r == 0;
                } else if (r == 1) {
                    bas = milieu;
                } else {
                    break;
                }
            }
            APosition = haut;
            return trouve;
        }
        int32_t bas = -1, haut = ADebut + 1;
        while (bas + 1 < haut) {
            const int32_t milieu = (bas + haut) / 2;
            const int8_t r = comparer(milieu);
            if (r == -1) {
                haut = milieu;
            } else if (r == 0 || r == 1) {
                bas = milieu;
                trouve = trouve || r == 0;
            } else {
                return false;
            }
        }
        APosition = bas;
        return trouve;
    }

    APosition = AVersLaFin ? nombre : -1;
    for (int32_t i = ADebut; AVersLaFin ? i < nombre : i >= 0; AVersLaFin ? ++i : --i) {
        const int8_t r = comparer(i);
        if (r == 0) {
            APosition = i;
            return true;
        }
        if (r != -1 && r != 1) return false;
    }
    return false;
}

void TArrayOfString::SetNombreElements(int32_t ANombre)
{
    ANombre = std::max(ANombre, 0);
    FElements.resize(ANombre);
    FTaille = std::max(FTaille, ANombre);
}

void TArrayOfString::SetTaille(int32_t ATaille)
{
    if (ATaille > GetNombreElements()) FTaille = ATaille;
}

void TArrayOfString::LibererElement(int32_t APosition)
{
    if (DansLesElements(APosition)) TMethodesString::Vider(FElements[APosition], LibererElements);
}

int8_t TArrayOfString::ComparerElements(int32_t APosition1, int32_t APosition2, int32_t AMode) const
{
    return TMethodesString::Comparer(GetElement(APosition1), GetElement(APosition2), AMode);
}

void TArrayOfString::SerialiserElement(int32_t APosition, IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    TMethodesString::Serialiser(GetElement(APosition), AFormateur, AFormat);
}

void TArrayOfString::DeserialiserElement(int32_t APosition, IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    if (!DansLesElements(APosition)) Conteneurs::LeverErreurEtendue();
    FElements[APosition] = TMethodesString::Deserialiser(AFormateur, AFormat);
}

TCustomArray* TArrayOfString::NouveauTableau(int32_t ATaille, int32_t AIncrementTaille) const
{
    return NewObject<TArrayOfString>(ATaille, AIncrementTaille);
}

bool TArrayOfString::EstElementNul(int32_t APosition) const
{
    return GetElement(APosition).isEmpty();
}

const TArrayOfString& TArrayOfString::Source(TCustomArray* ASource) const
{
    const auto* s = dynamic_cast<const TArrayOfString*>(ASource);
    if (!s) throw EInvalidCast(LoadResString(STranstypageIncorrect));
    return *s;
}

void TArrayOfString::Assign(TCustomArray* ASource)
{
    if (ASource == this) return;
    TCustomArray::Assign(ASource);
    FElements = Source(ASource).FElements;
    FTaille = GetNombreElements();
}

void TArrayOfString::AjouterTableau(TCustomArray* ASource)
{
    const QList<QString> elements = Source(ASource).FElements;   // the source may be this array
    for (const QString& e : elements) Ajouter(e);
}

void TArrayOfString::RetirerTableau(TCustomArray* ASource)
{
    const QList<QString> elements = Source(ASource).FElements;
    for (const QString& e : elements) RetirerTout(e);
}

void TArrayOfString::Echanger(int32_t APosition1, int32_t APosition2)
{
    if (APosition1 == APosition2 || !DansLesElements(APosition1) || !DansLesElements(APosition2)) return;
    FElements.swapItemsAt(APosition1, APosition2);
}

void TArrayOfString::Deplacer(int32_t ADe, int32_t AVers)
{
    if (ToujoursTrie || ADe == AVers || !DansLesElements(ADe) || !DansLesElements(AVers)) return;
    const QString valeur = FElements[ADe];
    Supprimer(ADe);
    Inserer(valeur, AVers);
}

void TArrayOfString::LireElementParametre(int32_t APosition, ICustomParametre* AParametre)
{
    ParametreComme<IParametreString>(AParametre)->SetValeur(GetElement(APosition));
}

void TArrayOfString::EcrireElementParametre(int32_t APosition, ICustomParametre* AParametre)
{
    SetElement(APosition, ParametreComme<IParametreString>(AParametre)->GetValeur());
}

void TArrayOfString::InsererParametre(ICustomParametre* AParametre, int32_t APosition)
{
    Inserer(ParametreComme<IParametreString>(AParametre)->GetValeur(), APosition);
}

int32_t TArrayOfString::AjouterParametre(ICustomParametre* AParametre)
{
    return Ajouter(ParametreComme<IParametreString>(AParametre)->GetValeur());
}

int32_t TArrayOfString::RetirerParametre(ICustomParametre* AParametre, int32_t ANombreMax)
{
    return Retirer(ParametreComme<IParametreString>(AParametre)->GetValeur(), ANombreMax);
}

bool TArrayOfString::RechercherParametre(ICustomParametre* AParametre, int32_t AMode, IInterface* AParamComparaison,
                                         int32_t& APosition, int32_t ADebut, bool AVersLaFin)
{
    return Rechercher(ParametreComme<IParametreString>(AParametre)->GetValeur(), AMode, AParamComparaison, APosition,
                      ADebut, AVersLaFin);
}
