#pragma once
// Preprocessor walks over the lists of the one-declaration macros: the fields of a record
// (VW_RECORD) and the methods and parameters of a service (VW_INTERFACE_SERVICE).

#define VW_PP_PARENS ()
#define VW_PP_EXPAND(...) VW_PP_EXPAND3(VW_PP_EXPAND3(VW_PP_EXPAND3(VW_PP_EXPAND3(__VA_ARGS__))))
#define VW_PP_EXPAND3(...) VW_PP_EXPAND2(VW_PP_EXPAND2(VW_PP_EXPAND2(VW_PP_EXPAND2(__VA_ARGS__))))
#define VW_PP_EXPAND2(...) VW_PP_EXPAND1(VW_PP_EXPAND1(VW_PP_EXPAND1(VW_PP_EXPAND1(__VA_ARGS__))))
#define VW_PP_EXPAND1(...) __VA_ARGS__
// M applied to each parenthesised item, separated by commas: (T, N) gives M(T, N).
#define VW_PP_POUR_CHAQUE(M, ...) __VA_OPT__(VW_PP_EXPAND(VW_PP_PC_AIDE(M, __VA_ARGS__)))
#define VW_PP_PC_AIDE(M, a, ...) M a __VA_OPT__(, VW_PP_PC_ENCORE VW_PP_PARENS(M, __VA_ARGS__))
#define VW_PP_PC_ENCORE() VW_PP_PC_AIDE
// M applied to each plain item, separated by commas.
#define VW_PP_POUR_CHAQUE_NOM(M, ...) __VA_OPT__(VW_PP_EXPAND(VW_PP_PCN_AIDE(M, __VA_ARGS__)))
#define VW_PP_PCN_AIDE(M, a, ...) M(a) __VA_OPT__(, VW_PP_PCN_ENCORE VW_PP_PARENS(M, __VA_ARGS__))
#define VW_PP_PCN_ENCORE() VW_PP_PCN_AIDE
