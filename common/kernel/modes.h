// The eigenvalues of a small real matrix: the instrument's linearised right-hand
// side, from which its own modes are found.
#pragma once

#include <complex>
#include <cstddef>
#include <vector>

namespace kernel {

struct SquareMatrix {
    explicit SquareMatrix(int n) : size(n), values(static_cast<std::size_t>(n * n), 0.0) {}
    double& operator()(int row, int column) { return values[static_cast<std::size_t>(row * size + column)]; }
    double operator()(int row, int column) const { return values[static_cast<std::size_t>(row * size + column)]; }
    int size;
    std::vector<double> values;   // row by row
};

// An eigenvalue with its eigenvector (of unit length): which components move in the
// mode, by how much and in which phase.
struct Eigenmode {
    std::complex<double> value;
    std::vector<std::complex<double>> vector;
};

// All eigenvalues, complex pairs both; empty when they cannot be found (a matrix
// that is not finite).
std::vector<std::complex<double>> eigenvalues(const SquareMatrix& matrix);
// The same with their eigenvectors.
std::vector<Eigenmode> eigenmodes(const SquareMatrix& matrix);

} // namespace kernel
