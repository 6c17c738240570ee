// e^x and ln x as every build of the program computes them.
//
// The C libraries do not agree on the last bit: glibc on a processor with
// fused multiply-add runs a variant of its exp and log compiled with it, and
// the WebAssembly build's musl has none, so the same argument can give two
// neighbouring doubles (a few in ten thousand arguments). The model computes
// with these two functions instead, one algorithm without fused operations
// (the one both libraries are built on, Arm's optimized routines), so that a
// run gives the same bits on every processor and in the browser.
#pragma once

namespace vandrel {

// e^x, within about 0.51 ulp of the exact value; +inf above about 709.78,
// +0 below about -745.13, NaN for NaN.
double Exp(double x);

// ln x, within about 0.52 ulp; -inf for +-0, NaN below 0 and for NaN, +inf
// for +inf.
double Log(double x);

}  // namespace vandrel
