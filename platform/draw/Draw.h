// The drawing library in one include.
#pragma once

#include "draw/Argb.h"
#include "draw/DrawLog.h"
#include "draw/XBrush.h"
#include "draw/XDC.h"
#include "draw/XFont.h"
#include "draw/XGraphics.h"
#include "draw/XImage.h"
#include "draw/XImageAttribute.h"
#include "draw/XPen.h"
#include "draw/XRect.h"
#include "draw/XRegion.h"
#include "draw/XStringFormat.h"
#include "draw/XWrapMode.h"
