// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

// The ways a multiplication pass can run. Portable runs everywhere; Avx2
// takes four groups at a time where the processor has AVX2, Avx512 eight
// where it has AVX-512 with VBMI, IFMA and VNNI.
enum class GroupKernel : std::uint8_t { Portable, Avx2, Avx512 };

// Whether this build and processor can run the kernel.
bool groupKernelRuns(GroupKernel kernel);

// The fastest kernel that runs here, which StepFactorial uses by default.
GroupKernel fastestGroupKernel();
