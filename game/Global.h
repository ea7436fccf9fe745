// Process-wide game objects, published as inline pointers; empty is nullptr.
#pragma once
