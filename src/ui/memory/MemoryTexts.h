// What the status line says of the translation memory: the offer to fill records of the same
// source, what a fill did, and why a memory file could not be read.
#pragma once

#include <QString>

#include <cstddef>

// "Тот же текст эталона ещё в 3 записях без перевода: Ctrl+Shift+I заполнит их; 1 переведена иначе"
QString FillOfferText(size_t untranslated, size_t translatedOtherwise, const QString& key);
QString FilledText(size_t filled, size_t translatedOtherwise);
QString UnreadableMemoryText(const QString& fileName, const QString& reason);
