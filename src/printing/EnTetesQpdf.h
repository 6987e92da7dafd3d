#pragma once
// libqpdf's headers, as the PDF target and its tests include them.
#ifndef POINTERHOLDER_TRANSITION
#define POINTERHOLDER_TRANSITION 4   // without the PointerHolder transition warning
#endif
// clang 14 cannot compile qpdf's JSON header in C++20 (it instantiates std::vector<JSON> inside
// JSON itself); nothing here uses JSON, so the class is only declared.
#if defined(__clang__) && __clang_major__ < 15 && !defined(JSON_HH)
#define JSON_HH
class JSON;
#endif
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
