/*
 * Hands the given objects to the clipboard writer as const pointers.
 */
#include "model/ObjectClipboard.h"
#include "model/ViewServices.h"

bool CViewServices::CopyObjectsToClipboard(const std::vector<CBasicObj*>& objects) {
  return PutObjectsOnClipboard(std::vector<const CBasicObj*>(objects.begin(), objects.end()));
}
