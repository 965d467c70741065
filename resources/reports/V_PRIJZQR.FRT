# Notes of the service sheet with its QR code.
