/*
 * Collects debug snippets by kind, joining those of the same kind, and builds the small texts and
 * HTML blocks that go with them.
 */
#include "CommunProduits/Affichage/controles/InfoDebug.h"

#include "core/Format.h"

void TypeDicoDebug::AppendOrSetValueDbg(TypeDebugGenerique ADbg, const QString& AValue)
{
    // An existing snippet is left untouched by try_emplace, so the new text is added after it.
    auto [it, nouveau] = FValeurs.try_emplace(ADbg, AValue);
    if (!nouveau)
        it->second += QStringLiteral("<br>") + AValue;
}

void TypeDicoDebug::MergeAndFreeDico(std::unique_ptr<TypeDicoDebug>& ANew)
{
    if (!ANew) return;
    // Merged snippets come after those already held for their kind.
    for (const auto& [genre, valeur] : ANew->FValeurs)
        AppendOrSetValueDbg(genre, valeur);
    // The caller's pointer is null afterwards.
    ANew.reset();
}

QString TypeDicoDebug::Valeur(TypeDebugGenerique ADbg) const
{
    const auto it = FValeurs.find(ADbg);
    return it == FValeurs.end() ? QString() : it->second;
}

void TDbgCommandList::AddCommand(const QString& AName, TDbgCommand::TCmdProc AExecute, int32_t ATag, TObject* AData)
{
    append(TDbgCommand{AName, AExecute, {}, ATag, AData});
}

QString RectVersTexteDebug(const TRect& ARect)
{
    return Format("(%d,%d) (%d,%d)", ARect.Left, ARect.Top, ARect.Right, ARect.Bottom);
}

QString ErreurVersHTMLDebug(const QString& ATexte)
{
    return Format("<div style=\"color: red; font-weight: bold;\">%s</div>", ATexte);
}
